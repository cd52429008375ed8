// The real program under Wine: it starts and shows its main window, opens the chat box in the
// Documents folder, refuses a second instance with its reason, ends with 0 when closed, and keeps a
// calculation typed at the keyboard in its history in the roaming application-data folder.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"

using namespace std::chrono_literals;

namespace {

std::wstring besideThisProgram(const std::wstring& relative) {
  std::wstring path(MAX_PATH * 4, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path.substr(0, path.find_last_of(L"\\/") + 1) + relative;
}

std::wstring knownFolder(REFKNOWNFOLDERID id) {
  wchar_t* path = nullptr;
  std::wstring folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) folder = path;
  CoTaskMemFree(path);
  return folder;
}

std::wstring documentsFolder() { return knownFolder(FOLDERID_Documents); }

bool fileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string readFile(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A running terrawick.exe with its standard output and error in a file.
class Program {
public:
  Program() {
    wchar_t tempDir[MAX_PATH];
    GetTempPathW(MAX_PATH, tempDir);
    wchar_t outputPath[MAX_PATH];
    GetTempFileNameW(tempDir, L"out", 0, outputPath);
    _outputPath = outputPath;
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE output = CreateFileW(outputPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    const std::wstring program = besideThisProgram(L"..\\bin\\terrawick.exe");
    std::wstring commandLine = L"\"" + program + L"\"";
    _started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                              &startup, &_process) != FALSE;
    CloseHandle(output);
  }

  ~Program() {
    if (_started) {
      if (WaitForSingleObject(_process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(_process.hProcess, 99);
      CloseHandle(_process.hProcess);
      CloseHandle(_process.hThread);
    }
    DeleteFileW(_outputPath.c_str());
  }

  bool started() const { return _started; }
  std::string output() const { return readFile(_outputPath); }

  // Its main window once visible, or nullptr after the time limit.
  HWND waitForWindow(std::chrono::milliseconds limit) {
    HWND found = nullptr;
    pumpUntil(
        [&] {
          struct Search {
            DWORD process;
            HWND window;
          } search{_process.dwProcessId, nullptr};
          EnumWindows(
              [](HWND window, LPARAM context) -> BOOL {
                auto* s = reinterpret_cast<Search*>(context);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t name[64] = {};
                GetClassNameW(window, name, 64);
                if (owner == s->process && std::wstring(name) == L"TERRAWICK_WIN32_WINDOW" && IsWindowVisible(window)) {
                  s->window = window;
                  return FALSE;
                }
                return TRUE;
              },
              reinterpret_cast<LPARAM>(&search));
          found = search.window;
          return found != nullptr;
        },
        limit);
    return found;
  }

  // The exit code once it has ended, or 259 (still running) after the time limit.
  DWORD waitForExit(std::chrono::milliseconds limit) {
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(_process.hProcess, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0)
      GetExitCodeProcess(_process.hProcess, &code);
    return code;
  }

private:
  std::wstring _outputPath;
  PROCESS_INFORMATION _process{};
  bool _started = false;
};

void writeFile(const std::wstring& path, const std::string& bytes) {
  std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Keys as a user types them, into whichever window has the keyboard.
void pressKey(WORD key) {
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_KEYBOARD;
  input[0].ki.wVk = input[1].ki.wVk = key;
  input[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, input, sizeof(INPUT));
  pumpFor(150ms);
}

void typeDigits(const std::string& digits) {
  for (char digit : digits) pressKey(static_cast<WORD>(digit));  // '0'–'9' are their own key codes
}

std::wstring windowTitle(HWND window) {
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  return title;
}

}  // namespace

TEST(Program, StartsKeepsItsChatBoxInDocumentsRefusesASecondInstanceAndEndsWithZero) {
  const std::wstring documents = documentsFolder();
  ASSERT_FALSE(documents.empty());
  const std::wstring box = documents + L"\\virtual_amin_chats.quarn";
  const std::wstring lock = documents + L"\\virtual_amin_chats.lock";
  DeleteFileW(box.c_str());
  DeleteFileW(lock.c_str());

  Program first;
  ASSERT_TRUE(first.started());
  HWND window = first.waitForWindow(90s);
  ASSERT_NE(window, nullptr) << first.output();
  // The application names the window once it has taken it over.
  ASSERT_TRUE(pumpUntil([&] { return windowTitle(window) == L"Zemlora"; }, 30s));
  ASSERT_TRUE(pumpUntil([&] { return fileExists(box) && fileExists(lock); }, 30s)) << first.output();

  {
    Program second;
    ASSERT_TRUE(second.started());
    ASSERT_TRUE(pumpUntil([&] { return second.output().find("Zemlora could not start") != std::string::npos; }, 90s))
        << second.output();
    EXPECT_NE(second.output().find("already open in another running program"), std::string::npos) << second.output();
    HWND refused = second.waitForWindow(30s);
    ASSERT_NE(refused, nullptr);
    PostMessageW(refused, WM_CLOSE, 0, 0);
    EXPECT_EQ(second.waitForExit(30s), 0u);
  }
  // The first one goes on, its box untouched.
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(fileExists(lock));

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.waitForExit(30s), 0u) << first.output();
  EXPECT_TRUE(fileExists(box));
  EXPECT_FALSE(fileExists(lock));  // let go of on the way out
}

TEST(Program, KeepsACalculationTypedAtTheKeyboardInItsHistoryInTheRoamingFolder) {
  // The preference file lives in the roaming application-data folder, under the version resource's
  // company and product names. The language tour counts as seen, so the keys reach the home screen.
  const std::wstring folder = knownFolder(FOLDERID_RoamingAppData) + L"\\zemlora\\terrawick";
  SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
  const std::wstring preferences = folder + L"\\preferences.json";
  writeFile(preferences, R"({"language_tour_shown":true})");

  Program program;
  ASSERT_TRUE(program.started());
  HWND window = program.waitForWindow(90s);
  ASSERT_NE(window, nullptr) << program.output();
  // The home screen's first frame stores the device identifier.
  ASSERT_TRUE(pumpUntil([&] { return readFile(preferences).find("zemlora_device_id") != std::string::npos; }, 90s))
      << program.output();
  SetForegroundWindow(window);
  pumpFor(1s);

  // Home: the twelfth stop of Tab is Heron's Triangle; one triangle of sides 30, 40 and 50.
  for (int i = 0; i < 12; ++i) pressKey(VK_TAB);
  pressKey(VK_RETURN);
  pumpFor(1s);
  typeDigits("1");
  pressKey(VK_TAB);
  pressKey(VK_RETURN);  // Generate
  pumpFor(500ms);
  for (const char* side : {"30", "40", "50"}) {
    pressKey(VK_TAB);
    typeDigits(side);
  }
  pressKey(VK_TAB);
  pressKey(VK_RETURN);  // Calculate Area

  // 600 square feet, saved behind the screen.
  ASSERT_TRUE(pumpUntil([&] { return readFile(preferences).find("calculation_history") != std::string::npos; }, 30s))
      << readFile(preferences);
  EXPECT_NE(readFile(preferences).find("600"), std::string::npos) << readFile(preferences);

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.waitForExit(30s), 0u) << program.output();
  EXPECT_NE(readFile(preferences).find("calculation_history"), std::string::npos);
}
