#include "app/console.h"

// windows.h comes first: the others build on it.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <iostream>

#include "app/file_system.h"

namespace app {

namespace {

bool hasConsole = false;

// A stream the program was given (a file or a pipe it was started with).
bool given(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

std::vector<std::string> commandLine(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return {argv + (argc > 0 ? 1 : 0), argv + argc};
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(utf8(std::filesystem::path(wide[i])));
  ::LocalFree(wide);
  return args;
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
