#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <qcoro/qcorotask.h>

#include "terrawick/plugins/plugin.h"

namespace terrawick::plugins {

struct DisplayInfo {
  QString name;
  QRect frame;        // logical pixels
  QRect visibleFrame; // without panels and docks
  double scaleFactor = 1.0;
  bool primary = false;
};

class ScreenInfo : public Plugin {
public:
  static constexpr const char* kRegistrarName = "terrawick.screen_info";
  const char* registrarName() const override { return kRegistrarName; }

  virtual QCoro::Task<QList<DisplayInfo>> displays() = 0;
  virtual QCoro::Task<DisplayInfo> primaryDisplay() = 0;
  // The display that holds the mouse pointer, else the primary one.
  virtual QCoro::Task<DisplayInfo> displayAtCursor() = 0;
};

}  // namespace terrawick::plugins
