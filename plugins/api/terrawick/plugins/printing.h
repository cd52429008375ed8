/*
 * Declares the interface for printing a PDF held in memory under a job name, with the outcome
 * reported as a bool through an awaitable task.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include "terrawick/plugins/plugin.h"

namespace terrawick::plugins {

class Printing : public Plugin {
public:
  static constexpr const char* kRegistrarName = "terrawick.printing";
  const char* registrarName() const override { return kRegistrarName; }

  virtual QCoro::Task<bool> printPdf(QByteArray pdf, QString jobName) = 0;
};

}  // namespace terrawick::plugins
