/*
 * Windows entry point; runHost's result becomes the process's exit code.
 */
#include <windows.h>

#include "host_entry.h"

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  return terrawick::host::runHost(terrawick::host::dataFolderBesideProgram());
}
