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

// A stream the program was given (a file or a pipe it was started with).
bool given(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void watchInterrupts(volatile std::sig_atomic_t& flag) {
  watchedFlag = &flag;
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
  ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void useStartingConsole() {
  // Streams given at the start (redirected to a file or a pipe) stay; the
  // others, which a window program starts without, go to the console.
  const bool out = given(STD_OUTPUT_HANDLE);
  const bool err = given(STD_ERROR_HANDLE);
  const bool in = given(STD_INPUT_HANDLE);
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  hasConsole = true;
  if (!out) std::freopen("CONOUT$", "w", stdout);
  if (!err) std::freopen("CONOUT$", "w", stderr);
  if (!in) std::freopen("CONIN$", "r", stdin);
  std::cout.clear();
  std::cerr.clear();
}

void sayFatal(const std::string& message) {
  std::cerr << message << "\n";
  if (hasConsole || given(STD_ERROR_HANDLE)) return;
  const std::filesystem::path text = fromUtf8(message);
  ::MessageBoxW(nullptr, text.c_str(), L"mopster", MB_OK | MB_ICONERROR);
}

}  // namespace app
