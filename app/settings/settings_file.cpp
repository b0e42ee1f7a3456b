#include "app/settings/settings_file.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <unordered_set>

#include "app/atomic_file.h"
#include "app/file_system.h"
#include "app/known_folders.h"
#include "app/settings/settings_edit.h"
#include "app/settings/settings_reading.h"

namespace app::settings {

namespace fs = std::filesystem;

namespace {

// A file there that the game must leave as it is, and why, in one line.
ReadResult notRead(const fs::path& file, std::string_view why) {
  ReadResult r;
  std::string problem = "mopster: ";
  problem += app::utf8(file);
  problem += why;
  problem += "; using the default settings, and the file is left as it is";
  r.problems.push_back(std::move(problem));
  r.replaceable = false;
  return r;
}

std::string becauseOf(int error) {
  std::string why = ": cannot be read (";
  why += std::strerror(error);
  why += ")";
  return why;
}

// The whole text of the file, as far as the game may read it.
struct FileText {
  enum class Kind { Missing, Read, Refused };
  Kind kind = Kind::Missing;
  std::string text;
  std::string why;  // Refused: why, as " is ..." or ": ..." after the file's name
  bool readOnly = false;
};

FileText readWhole(const fs::path& file) {
  FileText got;
  got.kind = FileText::Kind::Refused;
  // Without waiting, so that a FIFO in the file's place cannot hold start-up.
  app::File open =
      app::File::openToRead(file, app::File::Links::Refuse, app::File::Pipes::DoNotWait);
  if (!open.isOpen()) {
    if (errno == ENOENT) got.kind = FileText::Kind::Missing;
    got.why = errno == ELOOP ? " is a symbolic link" : becauseOf(errno);
    return got;
  }
  const auto st = open.entry();
  if (!st) {
    got.why = becauseOf(errno);
    return got;
  }
  if (st->kind != app::Kind::PlainFile) {
    got.why = " is not a plain file";
    return got;
  }
  const std::string tooLarge = " is larger than " + std::to_string(kLargestFile >> 20) + " MB";
  got.why = tooLarge;
  if (st->size > kLargestFile) return got;
  // Read on past the size fstat gave: a file that grew since is still held to the limit.
  std::array<char, 16384> buffer{};
  while (got.text.size() <= kLargestFile) {
    const std::ptrdiff_t n = open.read(buffer.data(), buffer.size());
    if (n < 0) {
      got.why = becauseOf(errno);
      return got;
    }
    if (n == 0) break;
    got.text.append(buffer.data(), static_cast<std::size_t>(n));
  }
  if (got.text.size() > kLargestFile) return got;
  got.kind = FileText::Kind::Read;
  got.why.clear();
  got.readOnly = app::isReadOnly(file, *st);
  return got;
}

// Writes the change from `before` (when given; else what the file holds) to
// `after`. A file in place that the game must leave as it is is never
// replaced, and one that already says it all is not written again.
bool write(const fs::path& file, const Settings* before, const Settings& after,
           std::string& error) {
  const auto st = app::entryAt(file);
  // Refused by the writer, as a link in the place of any file of the game's.
  if (st && st->kind == app::Kind::Link) return replaceFile(file, formatSettings(after), error);
  if (st) {
    // The player's own choice (a read-only file), or something that is no
    // settings file of the game's: never replaced.
    if (st->kind != app::Kind::PlainFile) {
      error = app::utf8(file) + " is not a plain file";
      return false;
    }
    if (app::isReadOnly(file, *st)) {
      error = app::utf8(file) + " is read-only";
      return false;
    }
  }
  const FileText old = readWhole(file);
  std::string text;
  switch (old.kind) {
    case FileText::Kind::Missing:
      text = formatSettings(after);
      break;
    case FileText::Kind::Refused:
      error = app::utf8(file) + old.why;
      return false;
    case FileText::Kind::Read:
      text = editedSettingsText(old.text, before ? *before : readSettingsText(old.text).settings,
                                after);
      if (text == old.text) return true;
      break;
  }
  std::error_code ec;
  fs::create_directories(file.has_parent_path() ? file.parent_path() : fs::path("."), ec);
  return replaceFile(file, text, error);
}

// Past this many, the rest of a file's bad lines are counted in one line:
// a damaged file must not fill the terminal.
constexpr std::size_t kMostBadLinesSaid = 20;

}  // namespace

ReadResult parseSettings(std::string_view text, const std::string& fileName) {
  SettingsText reading = readSettingsText(text);
  ReadResult r;
  r.settings = std::move(reading.settings);
  const std::vector<BadLine>& bad = reading.badLines;
  for (std::size_t i = 0; i < bad.size() && i < kMostBadLinesSaid; ++i) {
    r.problems.push_back("mopster: " + fileName + " line " + std::to_string(bad[i].number) + ": " +
                         bad[i].what);
  }
  if (bad.size() > kMostBadLinesSaid) {
    r.problems.push_back("mopster: " + fileName + ": " +
                         std::to_string(bad.size() - kMostBadLinesSaid) +
                         " more lines do not count, from line " +
                         std::to_string(bad[kMostBadLinesSaid].number) + " on");
  }
  return r;
}

ReadResult readSettingsFile(const fs::path& file) {
  const FileText got = readWhole(file);
  if (got.kind == FileText::Kind::Missing) return {};
  if (got.kind == FileText::Kind::Refused) return notRead(file, got.why);
  ReadResult r = parseSettings(got.text, app::utf8(file));
  if (got.readOnly) {
    r.replaceable = false;
    r.readOnly = "mopster: " + app::utf8(file) +
                 " is read-only; settings changes are kept for this run only";
  }
  return r;
}

std::string formatSettings(const Settings& s) {
  auto yes = [](bool b) { return b ? "yes" : "no"; };
  std::ostringstream out;
  out << "# mopster's settings, kept between runs. The game changes only the\n"
         "# values that change in play: comments and other lines stay as written.\n"
         "# [game] control = auto | keyboard | joystick, sound = on | off,\n"
         "#        volume = 0 to 100 in steps of 10\n"
         "# [window] fullscreen = yes | no, width and height in pixels,\n"
         "#        scaling = sharp | integer | nearest, pause_on_focus_loss = yes | no,\n"
         "#        palette = standard | alternate | green | amber | white,\n"
         "#        screenshot = aspect | raw\n"
         "[game]\n"
      << "control = " << controlName(s.control) << "\n"
      << "sound = " << (s.soundOn ? "on" : "off") << "\n";
  if (isVolumeStep(s.volume)) out << "volume = " << s.volume << "\n";
  out << "\n[window]\n"
      << "fullscreen = " << yes(s.fullscreen) << "\n";
  if (s.windowSize && inRange(*s.windowSize)) {
    out << "width = " << s.windowSize->width << "\n"
        << "height = " << s.windowSize->height << "\n";
  }
  out << "scaling = " << scalingName(s.scaling) << "\n"
      << "pause_on_focus_loss = " << yes(s.pauseOnFocusLoss) << "\n"
      << "palette = " << paletteName(s.palette) << "\n"
      << "screenshot = " << screenshotShapeName(s.screenshot) << "\n"
      << "\n# Extra keys: a key as SDL names it, then the game's key it stands for\n"
         "# (Left, Right, Up, Down, Jump, End, PgDn, Esc), e.g. W = Up\n"
         "[keys]\n";
  std::unordered_set<std::string> written;
  for (const auto& b : s.keys) {
    const auto line = bindingLine(b);
    if (line && written.insert(keyIndex(b.physicalKey)).second) out << *line << "\n";
  }
  return out.str();
}

bool writeSettingsFile(const fs::path& file, const Settings& settings, std::string& error) {
  return write(file, nullptr, settings, error);
}

bool writeSettingsChange(const fs::path& file, const Settings& before, const Settings& after,
                         std::string& error) {
  return write(file, &before, after, error);
}

std::optional<fs::path> defaultSettingsFile() {
  if (const auto data = app::systemDataFolder()) return *data / "mopster" / "mopster.ini";
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // The base directory rules: a relative path there is to be ignored.
  if (config && *config == '/') return fs::path(config) / "mopster" / "mopster.ini";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".config" / "mopster" / "mopster.ini";
  return std::nullopt;
}

}  // namespace app::settings
