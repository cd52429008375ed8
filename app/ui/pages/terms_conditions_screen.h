#pragma once

#include "ui/pages/info_page_screen.h"

namespace zemlora {

// The terms of using Zemlora.
class TermsConditionsScreen : public InfoPageScreen {
  Q_OBJECT
public:
  explicit TermsConditionsScreen(Shell shell, QWidget* parent = nullptr);
};

}  // namespace zemlora
