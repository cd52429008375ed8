// A stand-in application: the root view arrives 150 ms after the entry, like a real start that
// awaits a few steps first.
#include <QLabel>
#include <QTimer>

#include "terrawick/app_runtime.h"

namespace {
terrawick::AppRuntime* g_runtime = nullptr;
}

extern "C" __attribute__((visibility("default"))) void terrawick_app_main(terrawick::AppRuntime* runtime) {
  g_runtime = runtime;
  QObject::connect(runtime->view(), &QObject::destroyed, [] { g_runtime = nullptr; });
  QTimer::singleShot(150, runtime->view(), [runtime] {
    auto* root = new QLabel(QStringLiteral("test application: %1").arg(runtime->entrypointArguments().join(',')));
    root->setObjectName(QStringLiteral("testRoot"));
    runtime->runApp(root);
  });
}

// Lets the tests reach the engine's plugins the way the application does.
extern "C" __attribute__((visibility("default"))) terrawick::AppRuntime* test_app_runtime() { return g_runtime; }
