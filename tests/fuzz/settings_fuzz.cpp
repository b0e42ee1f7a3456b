// Any bytes as the settings file: the reader never fails and says only short
// printable lines; whatever it reads the writer writes whole so that it reads
// back the same, with no fault, and is written again word for word. And any
// bytes go through a change in place (the first byte picks the setting, the
// second its new value, the rest is the file): the text then reads as the
// change, every other setting as before, with as many bad lines as before,
// and the same change again leaves it as it is.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "app/settings/settings_edit.h"
#include "app/settings/settings_file.h"
#include "app/settings/settings_reading.h"

namespace {

using namespace app::settings;

void check(bool ok) {
  if (!ok) std::abort();
}

void checkPrintable(const ReadResult& read) {
  for (const std::string& said : read.problems) {
    check(said.size() < 400);
    for (const char c : said) {
      const auto u = static_cast<unsigned char>(c);
      check(u >= 0x20 && u < 0x7f);
    }
  }
}

// Names a player's file may hold or not: blanks at an end, a mark of the
// file's own, case that differs from a line already there.
constexpr std::array<std::string_view, 8> kKeyNames{"W", "w",  "Keypad 8", "Left Shift",
                                                    "=", "A ", "#",        "\xc3\x84"};

// The settings with one of them changed, as the options screen could.
Settings changed(Settings s, std::uint8_t which, std::uint8_t value) {
  switch (which % 12) {
    case 0:
      s.control = static_cast<Control>(value % 3);
      break;
    case 1:
      s.soundOn = value % 2 == 0;
      break;
    case 2:
      s.volume = value % 111;  // off the steps too, which the file cannot hold
      break;
    case 3:
      s.fullscreen = value % 2 == 0;
      break;
    case 4:
      if (value == 0) {
        s.windowSize.reset();
      } else {
        s.windowSize = WindowSize{value * 64, value * 48};  // some out of range
      }
      break;
    case 5:
      s.scaling = static_cast<Scaling>(value % 3);
      break;
    case 6:
      s.pauseOnFocusLoss = value % 2 == 0;
      break;
    case 7:
      s.palette = static_cast<Palette>(value % 5);
      break;
    case 8:
      s.screenshot = static_cast<ScreenshotShape>(value % 2);
      break;
    case 9: {
      const KeyBinding b{std::string(kKeyNames[value % kKeyNames.size()]),
                         static_cast<GameKey>(value / kKeyNames.size() % 8)};
      bool found = false;
      for (KeyBinding& k : s.keys) {
        if (keyIndex(k.physicalKey) == keyIndex(b.physicalKey)) {
          k.key = b.key;
          found = true;
        }
      }
      if (!found) s.keys.push_back(b);
      break;
    }
    case 10:
      if (!s.keys.empty()) s.keys.erase(s.keys.begin() + value % s.keys.size());
      break;
    default:
      break;
  }
  return s;
}

// Bindings by name in any case, as the game uses them.
std::map<std::string, GameKey> bindings(const std::vector<KeyBinding>& keys) {
  std::map<std::string, GameKey> out;
  for (const KeyBinding& b : keys)
    if (bindingLine(b)) out.emplace(keyIndex(b.physicalKey), b.key);
  return out;
}

// What the file can hold of `after`; the rest as `before` was.
Settings held(const Settings& before, Settings after) {
  if (!isVolumeStep(after.volume)) after.volume = before.volume;
  if (after.windowSize && !inRange(*after.windowSize)) after.windowSize = before.windowSize;
  after.keys.clear();
  return after;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ReadResult read = parseSettings(bytes, "f.ini");
  checkPrintable(read);
  const std::string written = formatSettings(read.settings);
  const ReadResult back = parseSettings(written, "f.ini");
  check(back.problems.empty() && back.settings == read.settings);
  check(formatSettings(back.settings) == written);

  if (size < 2) return 0;
  const std::string_view text = bytes.substr(2);
  const SettingsText before = readSettingsText(text);
  const Settings after = changed(before.settings, data[0], data[1]);
  const std::string edited = editedSettingsText(text, before.settings, after);
  const SettingsText reread = readSettingsText(edited);
  check(held(before.settings, reread.settings) == held(before.settings, after));
  check(bindings(reread.settings.keys) == bindings(after.keys));
  check(reread.badLines.size() == before.badLines.size());
  check(editedSettingsText(edited, before.settings, after) == edited);
  checkPrintable(parseSettings(edited, "f.ini"));
  return 0;
}
