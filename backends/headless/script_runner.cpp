/*
 * Plays a parsed script into the game's input as game time passes. Each look goes through
 * runDue(), which carries out commands from next_ on until one has to be held, and notes in
 * reached_ and reachedReads_ the moment the last one was done. idle() serves a game that waits for
 * a key: it returns the game time at which to go on, or ends the run. The script's end and `quit`
 * leave by QuitRequested, a wait that can never end by ScriptStall.
 */
#include "backends/headless/script_runner.h"

#include <string>

#include "app/atomic_file.h"
#include "app/file_system.h"
#include "backends/headless/png_writer.h"
#include "platform/picture.h"

namespace backends::headless {
namespace {

std::string lineOf(const ScriptCommand& command) {
  return "script line " + std::to_string(command.line) + ": ";
}

// The problem in writing the file, or "".
std::string writeDump(const ScriptCommand& command, const platform::Screen& screen) {
  std::string problem;
  return app::replaceFile(app::fromUtf8(command.text), platform::dump(screen), problem) ? ""
                                                                                        : problem;
}

std::string writeShot(const ScriptCommand& command, const platform::Screen& screen) {
  std::string error;
  return writePng(platform::render(screen), app::fromUtf8(command.text), &error) ? "" : error;
}

bool isStartSetting(const ScriptCommand& command) {
  return command.kind == ScriptCommand::Kind::Control || command.kind == ScriptCommand::Kind::Sound;
}

}  // namespace

// wait, ticks, frames and reads count from the moment the command before them was done, while at
// names a fixed game time. With reached_ at 1000 ms, "wait 50" holds until 1050; an at whose time
// has passed does not hold.
bool ScriptRunner::holding(const ScriptCommand& command, const platform::GameClock& clock) const {
  switch (command.kind) {
    case ScriptCommand::Kind::Wait:
      return clock.gameMs < reached_.gameMs + static_cast<double>(command.a);
    case ScriptCommand::Kind::Ticks:
      return clock.ticksEnded < reached_.ticksEnded + command.a;
    case ScriptCommand::Kind::Frames:
      return clock.framesEnded < reached_.framesEnded + command.a;
    case ScriptCommand::Kind::At:
      return clock.gameMs < command.ms;
    case ScriptCommand::Kind::Reads:
      return reads_ < reachedReads_ + command.a;
    default:
      return false;
  }
}

void ScriptRunner::carryOut(const ScriptCommand& command, platform::Input& input) {
  switch (command.kind) {
    case ScriptCommand::Kind::Key:
      input.keys.push(command.text);  // a full buffer drops it, as the PC does
      break;
    case ScriptCommand::Kind::Stick:
      // The stick becomes present with its first reading; a button command alone does not make it
      // so.
      input.stick.present = true;
      input.stick.x = static_cast<int>(command.a);
      input.stick.y = static_cast<int>(command.b);
      break;
    case ScriptCommand::Kind::Button:
      input.stick.button1 = command.a != 0;
      break;
    case ScriptCommand::Kind::Shot:
    case ScriptCommand::Kind::Dump:
      if (screen_ == nullptr) {
        say_(lineOf(command) + "nothing is on the screen yet");
      } else if (const std::string problem = command.kind == ScriptCommand::Kind::Shot
                                                 ? writeShot(command, *screen_)
                                                 : writeDump(command, *screen_);
                 !problem.empty()) {
        say_(lineOf(command) + problem);
      }
      break;
    case ScriptCommand::Kind::Quit:
      // Leaves before next_ moves on, so the script still stands at this command.
      throw platform::QuitRequested{};
    case ScriptCommand::Kind::Wait:
    case ScriptCommand::Kind::Ticks:
    case ScriptCommand::Kind::Frames:
    case ScriptCommand::Kind::At:
    case ScriptCommand::Kind::Reads:
    case ScriptCommand::Kind::Control:
    case ScriptCommand::Kind::Sound:
      break;
  }
}

void ScriptRunner::run(platform::Input& input, const platform::GameClock& clock, Look look) {
  // Counted before the commands are looked at, so that the present read is part of what `reads`
  // waits for: after a command done at read 10, "reads 3" passes at read 13.
  if (look == Look::Read) ++reads_;
  runDue(input, clock, look);
}

void ScriptRunner::runDue(platform::Input& input, const platform::GameClock& clock, Look look) {
  // Start settings were read before the game started: they hold nothing and
  // are no moment of the script.
  while (next_ < script_.size() && isStartSetting(script_[next_])) ++next_;
  // The game comes back for input after taking the last key: the run is over.
  // Letting time pass is not enough, since a key may take a frame to act.
  if (next_ == script_.size()) {
    if (look == Look::Read && input.keys.size() == 0) throw platform::QuitRequested{};
    return;
  }
  while (next_ < script_.size()) {
    const ScriptCommand& command = script_[next_];
    if (holding(command, clock)) return;
    carryOut(command, input);
    ++next_;
    // The moment is the clock at this look, not the time the command was due: a "wait 50" due at
    // 1050 but seen at 1060 makes the next wait count from 1060.
    reached_ = clock;
    reachedReads_ = reads_;
  }
}

double ScriptRunner::idle(platform::Input& input, const platform::GameClock& clock) {
  runDue(input, clock, Look::Read);  // the game's read came just before: no new one
  if (input.keys.size() > 0) return clock.gameMs;
  // runDue() tests for the end before it carries anything out, so a script that has just done its
  // last command is caught here.
  if (next_ == script_.size()) throw platform::QuitRequested{};
  const ScriptCommand& command = script_[next_];
  if (command.kind == ScriptCommand::Kind::Wait) {
    return reached_.gameMs + static_cast<double>(command.a);
  }
  if (command.kind == ScriptCommand::Kind::At) return command.ms;
  // A key wait reads again at once, and each of those reads counts.
  if (command.kind == ScriptCommand::Kind::Reads) return clock.gameMs;
  // After runDue() the next command is one that holds; with wait, at and reads dealt with, ticks
  // or frames is left, for which there is no game time to return.
  stall(command);
}

void ScriptRunner::keyAwaited(const platform::Input& input,
                              const platform::GameClock& clock) const {
  if (next_ == script_.size() || input.keys.size() > 0) return;
  const ScriptCommand& command = script_[next_];
  // Only a ticks command that still holds is a stall here; frames and the rest are let through,
  // and the script does not move.
  if (command.kind == ScriptCommand::Kind::Ticks && holding(command, clock)) stall(command);
}

void ScriptRunner::stall(const ScriptCommand& command) {
  const bool ticks = command.kind == ScriptCommand::Kind::Ticks;
  const std::string unit = ticks ? " tick" : " frame";
  throw ScriptStall("script line " + std::to_string(command.line) +
                    ": the game waits for a key while the script waits for " +
                    std::to_string(command.a) + unit + (command.a == 1 ? "" : "s"));
}

}  // namespace backends::headless
