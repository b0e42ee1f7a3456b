#pragma once

struct SDL_Window;

// The window destroyed from outside (a window manager's kill, `xdotool
// windowclose`), or the connection to the X server lost (`xdotool
// windowkill`, the server ended): Xlib's own handlers would print their
// error and end the program with exit code 1. The game instead notes it and
// ends as when its window is closed; if it is still running a few seconds
// after the connection went (caught in a call that waits on it for ever),
// the process ends as on a close.
namespace backends::window {

// Takes over X protocol errors before SDL starts, so that SDL, which puts
// back the handler it found when it shuts down, keeps this one to the end.
// Errors about other resources go on to Xlib's own handler.
void takeOverXErrors();

// From now on, errors about this window mean that it is gone.
void watchWindowLoss(SDL_Window* window);

// True once an X request failed because the window or the connection is gone.
bool windowLost();

// True once the connection to the X server is gone. Nothing may then be asked
// of the display, not even to close the window: SDL would wait for ever for
// the server's answer.
bool displayLost();

}  // namespace backends::window
