/*
 * Declares the interface for sharing files, given by path, together with a text; its task
 * completes without a result value.
 */
#pragma once

#include <QStringList>

#include <qcoro/qcorotask.h>

#include "terrawick/plugins/plugin.h"

namespace terrawick::plugins {

class Share : public Plugin {
public:
  static constexpr const char* kRegistrarName = "terrawick.share";
  const char* registrarName() const override { return kRegistrarName; }

  virtual QCoro::Task<> shareFiles(QStringList paths, QString text) = 0;
};

}  // namespace terrawick::plugins
