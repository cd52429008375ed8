#pragma once

#include <QWidget>

#include "ui/shell/shell.h"

namespace zemlora {

class AppContext;
class Navigator;
class OverlayHost;

// The root view: the navigator with its first screen, and the overlay layer over it.
class ZemloraApp : public QWidget {
  Q_OBJECT
public:
  explicit ZemloraApp(AppContext& context, QWidget* parent = nullptr);

  Navigator& navigator() const { return *_navigator; }
  OverlayHost& overlays() const { return *_overlays; }
  Shell shell() const;

private:
  AppContext& _context;
  Navigator* _navigator;
  OverlayHost* _overlays;
};

}  // namespace zemlora
