#include "app/console.h"

// windows.h comes first: the others build on it.
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "app/file_system.h"

namespace app {

namespace {

volatile std::sig_atomic_t* watchedFlag = nullptr;
bool hasConsole = false;

extern "C" void onInterrupt(int) {
  if (watchedFlag != nullptr) *watchedFlag = 1;
}

// Runs on a thread of its own. Once the console is closed, Windows ends the
// program when this returns: the game has this long to end as it does on
// Ctrl+C, keeping the scores.
BOOL WINAPI onConsoleEvent(DWORD event) {
  constexpr DWORD kGraceMs = 4000;
  if (watchedFlag == nullptr) return FALSE;
  *watchedFlag = 1;
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
    ::Sleep(kGraceMs);
  }
  return TRUE;
}

// The standard streams to the console, unless they go to a file or a pipe.
void reopen(DWORD which, const char* name, const char* mode, FILE* stream) {
  const HANDLE handle = ::GetStdHandle(which);
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE &&
      ::GetFileType(handle) != FILE_TYPE_UNKNOWN) {
    return;
  }
  if (std::freopen(name, mode, stream) == nullptr) return;
}

}  // namespace

void watchInterrupts(volatile std::sig_atomic_t& flag) {
  watchedFlag = &flag;
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
  ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void useStartingConsole() {
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  hasConsole = true;
  reopen(STD_OUTPUT_HANDLE, "CONOUT$", "w", stdout);
  reopen(STD_ERROR_HANDLE, "CONOUT$", "w", stderr);
  reopen(STD_INPUT_HANDLE, "CONIN$", "r", stdin);
  std::ios::sync_with_stdio(true);
  std::cout.clear();
  std::cerr.clear();
}

void sayFatal(const std::string& message) {
  std::cerr << message << "\n";
  const HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
  const bool seen = hasConsole || (err != nullptr && err != INVALID_HANDLE_VALUE &&
                                   ::GetFileType(err) != FILE_TYPE_UNKNOWN);
  if (seen) return;
  const std::filesystem::path text = fromUtf8(message);
  ::MessageBoxW(nullptr, text.c_str(), L"mopster", MB_OK | MB_ICONERROR);
}

}  // namespace app
