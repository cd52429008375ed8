// The host program (over the recording engine) as a process: exit codes, the console message, and the
// command line arriving at the application's entry as UTF-8.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::wstring besideThisProgram(const std::wstring& relative) {
  std::wstring path(MAX_PATH * 4, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path.substr(0, path.find_last_of(L"\\/") + 1) + relative;
}

// The data folder beside the recording host, as the engine receives it (UTF-8).
std::string dataFolder() {
  const std::wstring wide = besideThisProgram(L"recording_host\\data");
  // One UTF-16 unit needs at most three UTF-8 bytes, so the buffer is large enough for any path;
  // the returned length then trims it.
  std::string utf8(wide.size() * 3, '\0');
  utf8.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                                        utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)));
  return utf8;
}

// standardError holds standard output as well, since both go into one pipe. If the host did not
// start, exitCode stays 0 and the failed expectation in runHost is what tells.
struct HostRun {
  DWORD exitCode = 0;
  std::string standardError;
  std::vector<std::string> record;  // the recording engine's events
};

// Starts the recording host with a command-line tail and options for the engine; waits up to 30 s.
HostRun runHost(const std::wstring& argumentsTail, const std::vector<std::pair<const wchar_t*, const wchar_t*>>& env) {
  HostRun run;
  const std::wstring program = besideThisProgram(L"recording_host\\terrawick.exe");
  wchar_t tempDir[MAX_PATH];
  GetTempPathW(MAX_PATH, tempDir);
  wchar_t logPath[MAX_PATH];
  // Passing 0 makes Windows choose a unique name and create the file, so it has to be deleted at
  // the end.
  GetTempFileNameW(tempDir, L"rec", 0, logPath);

  // The child inherits this process's environment, so the variables are set here before the start
  // and removed right after it, or they would leak into the next run.
  SetEnvironmentVariableW(L"TW_RECORDING_LOG", logPath);
  for (const auto& [name, value] : env) SetEnvironmentVariableW(name, value);

  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  CreatePipe(&readEnd, &writeEnd, &inherit, 0);
  // Only the write end is meant for the child; the read end stays with this process.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  // The program is quoted because its path may contain spaces, and a tail brings its own leading
  // space. CreateProcessW may write to the command line, hence the modifiable string.
  std::wstring commandLine = L"\"" + program + L"\"" + argumentsTail;
  const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process);
  // While this process holds a write end the pipe never reports its end, and the read loop below
  // would not finish.
  CloseHandle(writeEnd);
  SetEnvironmentVariableW(L"TW_RECORDING_LOG", nullptr);
  for (const auto& [name, value] : env) SetEnvironmentVariableW(name, nullptr);
  EXPECT_TRUE(started) << "cannot start the recording host: " << GetLastError();
  if (!started) {
    CloseHandle(readEnd);
    return run;
  }

  // The pipe is emptied before the wait for the process, since a host blocked on a full pipe could
  // not exit.
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got > 0) run.standardError.append(buffer, got);
  CloseHandle(readEnd);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
  GetExitCodeProcess(process.hProcess, &run.exitCode);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);

  // Read after the wait, when the host has finished writing its events.
  std::ifstream log(logPath, std::ios::binary);
  for (std::string line; std::getline(log, line);) run.record.push_back(line);
  log.close();
  DeleteFileW(logPath);
  return run;
}

// An empty argument is recorded as a bare "arg:" and comes back as an empty string, so it keeps
// its place in the list.
std::vector<std::string> arguments(const HostRun& run) {
  std::vector<std::string> found;
  for (const auto& e : run.record)
    if (e.rfind("arg:", 0) == 0) found.push_back(e.substr(4));
  return found;
}

bool recorded(const HostRun& run, const std::string& event) {
  for (const auto& e : run.record)
    if (e == event) return true;
  return false;
}

}  // namespace

TEST(HostProcess, ClosingTheWindowEndsWithZero) {
  // This option has the run close its own window; otherwise the host would wait for a user.
  const HostRun run = runHost(L"", {{L"TW_RECORDING_CLOSE", L"1"}});
  EXPECT_EQ(run.exitCode, 0u) << run.standardError;
  EXPECT_TRUE(recorded(run, "closing"));
  EXPECT_TRUE(recorded(run, "destroy_view_controller"));
  EXPECT_EQ(run.standardError, "");
}

TEST(HostProcess, AViewControllerThatCannotBeCreatedEndsWithOneAndSaysSo) {
  for (const wchar_t* failing : {L"view_controller", L"engine"}) {
    const HostRun run = runHost(L"", {{L"TW_RECORDING_FAIL", failing}});
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_EQ(run.standardError, "Failed to create view controller.\r\n");  // a Windows line end
    // This plugin is the first to be registered, so its absence means that registration never
    // began.
    EXPECT_FALSE(recorded(run, "registrar terrawick.document_database"));
  }
}

TEST(HostProcess, CommandLineArgumentsReachTheEntryAsUtf8) {
  struct Case {
    const wchar_t* tail;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {L"", {}},
      {L" first \"with space\"", {"first", "with space"}},
      // Hindi, one quoted with its space, and an emoji outside the basic plane.
      {L" \"\u0916\u0938\u0930\u093E \u0938\u0902\u0916\u094D\u092F\u093E\" \u092C\u0940\u0918\u093E \U0001F3E0",
       {"\xE0\xA4\x96\xE0\xA4\xB8\xE0\xA4\xB0\xE0\xA4\xBE \xE0\xA4\xB8\xE0\xA4\x82\xE0\xA4\x96\xE0\xA5\x8D\xE0\xA4\xAF"
        "\xE0\xA4\xBE",
        "\xE0\xA4\xAC\xE0\xA5\x80\xE0\xA4\x98\xE0\xA4\xBE", "\xF0\x9F\x8F\xA0"}},
      // An unpaired surrogate cannot become UTF-8: that argument arrives empty, its neighbours intact.
      {L" before \xD800 after", {"before", "", "after"}},
  };
  for (const Case& c : cases) {
    const HostRun run = runHost(c.tail, {{L"TW_RECORDING_CLOSE", L"1"}});
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(arguments(run), c.expected);
    // The count covers empty arguments too: " before \xD800 after" must give args=3, not 2.
    EXPECT_TRUE(recorded(run, "create_engine aot=" + dataFolder() + "\\app.so args=" + std::to_string(c.expected.size())));
  }
}
