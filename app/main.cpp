#include "startup.h"
#include "terrawick/app_runtime.h"

namespace {

QCoro::Task<> start(terrawick::AppRuntime* runtime) { co_await zemlora::main(*runtime); }

}  // namespace

// The application's one exported entry: the engine runs it on the UI event loop.
extern "C" __attribute__((visibility("default"))) void terrawick_app_main(terrawick::AppRuntime* runtime) {
  start(runtime);  // started, not awaited: the start goes on on the loop
}
