#pragma once

#include <string>
#include <vector>

namespace terrawick::host {

// Runs the host: main window at (10, 10), 1280 × 720 logical pixels, the engine on `dataFolder`,
// the loop until the window closes. 0 on a normal close, 1 when the window or engine cannot start,
// or the application's own exit code when it ended the loop with one.
int runHost(int argc, char** argv, const std::string& dataFolder);

// The data folder beside the executable, whatever the working directory.
std::string dataFolderBesideProgram();

}  // namespace terrawick::host
