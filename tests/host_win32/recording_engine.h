#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A stand-in for the engine behind the engine's C interface: it records every call the host makes,
// draws "frames" on request, and fails or claims messages on demand. In a test program the test
// drives it through this header; built as the engine DLL under a host program it takes its options
// from the environment and appends its record to the file named by TW_RECORDING_LOG:
//   TW_RECORDING_FAIL=engine|view_controller   the engine or its view controller cannot be created
//   TW_RECORDING_CLOSE=1                       the main window is closed once it has been shown
namespace recording_engine {

struct Options {
  bool failEngine = false;
  bool failViewController = false;
  bool holdFrames = false;         // frames wait for releaseFrames()
  UINT claimedMessage = 0;         // a top-level message the engine handles itself…
  LRESULT claimedResult = 0;       // …with this result
  bool closeWhenShown = false;
};

Options& options();
// Forgets the record and restores the default options.
void reset();
std::vector<std::string> events();
// The top-level window messages the host offered to the engine, in order.
std::vector<UINT> offeredMessages();
int frameCount();
void releaseFrames();

}  // namespace recording_engine
