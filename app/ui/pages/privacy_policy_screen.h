#pragma once

#include "ui/pages/info_page_screen.h"

namespace zemlora {

// How the information of Zemlora's users is collected, used and protected.
class PrivacyPolicyScreen : public InfoPageScreen {
  Q_OBJECT
public:
  explicit PrivacyPolicyScreen(Shell shell, QWidget* parent = nullptr);
};

}  // namespace zemlora
