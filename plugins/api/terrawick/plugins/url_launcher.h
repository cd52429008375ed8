#pragma once

#include <QUrl>

#include <qcoro/qcorotask.h>

#include "terrawick/plugins/plugin.h"

namespace terrawick::plugins {

// Opens web addresses in the external browser. Only http and https are ever opened.
class UrlLauncher : public Plugin {
public:
  static constexpr const char* kRegistrarName = "terrawick.url_launcher";
  const char* registrarName() const override { return kRegistrarName; }

  virtual QCoro::Task<bool> canLaunch(QUrl url) = 0;
  virtual QCoro::Task<bool> launch(QUrl url) = 0;
};

}  // namespace terrawick::plugins
