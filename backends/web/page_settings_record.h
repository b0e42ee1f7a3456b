#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/settings/settings.h"

// The page's settings as the browser keeps them: one JSON record with a
// version, holding the same settings, by the same names and values, as
// mopster.ini, and the touch controls' look, which only the page has:
//   {"version": 1, "control": "auto", "sound": true, "scaling": "sharp",
//    "pauseOnFocusLoss": true, "volume": 100, "palette": "standard",
//    "screenshot": "aspect", "touch": "stick", "keys": {"W": "Up"}}
// Pure, so that every rule is tested without a browser.
namespace backends::web {

// stick: a virtual stick and a jump button; buttons: one button per direction.
enum class Touch { Stick, Buttons };
std::string_view touchName(Touch t);
std::optional<Touch> touchFromName(std::string_view name);

struct PageSettings {
  app::settings::Settings settings;
  Touch touch = Touch::Stick;
  bool operator==(const PageSettings&) const = default;
};

inline constexpr int kRecordVersion = 1;
// A record larger than this is not read.
inline constexpr std::size_t kLargestRecord = std::size_t{64} << 10;

// What reading gave: the settings, or the defaults and why the record is not
// taken (broken, or another program's or version's). No record (empty text)
// gives the defaults and no problem. A name the record does not know is
// left alone; a field missing keeps its default.
struct RecordRead {
  PageSettings settings;
  std::optional<std::string> problem;
};
RecordRead readRecord(std::string_view text);

// The record's text; readRecord takes it back the same.
std::string formatRecord(const PageSettings& settings);

}  // namespace backends::web
