#pragma once

#include "ui/pages/info_page_screen.h"

namespace zemlora {

// About Zemlora: what it does, its tools and its mission.
class AboutUsScreen : public InfoPageScreen {
  Q_OBJECT
public:
  explicit AboutUsScreen(Shell shell, QWidget* parent = nullptr);
};

}  // namespace zemlora
