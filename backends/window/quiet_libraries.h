#pragma once

// The libraries under the window keep quiet on stderr, so that the terminal
// shows only the game's own lines: SDL's log, and on Linux the sound
// library's (libasound's) and the Wayland client's error messages, which a
// machine without a sound server or a display would otherwise print at every
// start. MOPSTER_DEBUG=1 in the environment lets them all speak.
namespace backends::window {

// Before SDL starts.
void quietLibraries();

// The system's part (quiet_libraries_posix.cpp, quiet_libraries_windows.cpp).
void quietSystemLibraries();

}  // namespace backends::window
