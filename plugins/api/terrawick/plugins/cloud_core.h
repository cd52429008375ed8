#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "terrawick/plugins/plugin.h"

namespace terrawick::plugins {

// The deployment's cloud options; all settings of the deployment.
struct CloudOptions {
  QString apiKey, appId, messagingSenderId, projectId, authDomain, storageBucket, measurementId;
};

class CloudCore : public Plugin {
public:
  static constexpr const char* kRegistrarName = "terrawick.cloud_core";
  const char* registrarName() const override { return kRegistrarName; }

  // Completes when the default app is initialised; fails (PlatformError) otherwise.
  virtual QCoro::Task<> initializeApp(CloudOptions options) = 0;
};

// Registered at start and never called.
class DocumentDatabase : public Plugin {
public:
  static constexpr const char* kRegistrarName = "terrawick.document_database";
  const char* registrarName() const override { return kRegistrarName; }
};

}  // namespace terrawick::plugins
