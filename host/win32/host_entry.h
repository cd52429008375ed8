#pragma once

#include <string>
#include <vector>

namespace terrawick::host {

// Runs the host: console, COM, the main window at (10, 10), 1280 × 720 logical pixels with the engine
// on `dataFolder`, and the message loop until the window closes. 0 after a normal close, 1 when the
// window or the engine cannot start.
int runHost(const std::wstring& dataFolder);

// The folder "data" beside the program, whatever the working directory.
std::wstring dataFolderBesideProgram();

// The process's arguments, without the program's name, as UTF-8.
std::vector<std::string> commandLineArguments();

// Gives the process a console of its own for standard output and error (used under a debugger).
void attachDebugConsole();

}  // namespace terrawick::host
