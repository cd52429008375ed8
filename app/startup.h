#pragma once

#include <qcoro/qcorotask.h>

namespace terrawick {
class AppRuntime;
}

namespace zemlora {

class AppContext;

// The application's start: window options, notification permission, local notifications, the box
// store, then the root view. A step that fails ends the start: the reason goes to the console and
// into the window, and closing it ends the program with a non-zero code.
QCoro::Task<> main(terrawick::AppRuntime& runtime);

// The shared context for the running program, built from the runtime's data folder and the host.
AppContext* createAppContext(terrawick::AppRuntime& runtime);

}  // namespace zemlora
