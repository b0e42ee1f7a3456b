/*
 * Checks the JSON record in which the page keeps its settings. formatRecord writes a PageSettings
 * as text, and readRecord gives back settings together with an optional problem. Reading is all or
 * nothing: unknown fields are skipped and missing ones take defaults, but one bad value or syntax
 * error gives the defaults and a problem. The tests cover the round trip, tolerant reading,
 * refusals and records cut short.
 */
#include "backends/web/page_settings_record.h"

#include <gtest/gtest.h>

#include <string>

namespace backends::web {
namespace {

using app::settings::Control;
using app::settings::GameKey;
using app::settings::Palette;
using app::settings::Scaling;
using app::settings::ScreenshotShape;

// Settings that differ from the defaults, so a field lost in writing or reading shows up as a
// mismatch. A new setting needs a line here, or the round trip will not notice its loss.
PageSettings everyOneChanged() {
  PageSettings p;
  p.settings.control = Control::Keyboard;
  p.settings.soundOn = false;
  p.settings.scaling = Scaling::Integer;
  p.settings.pauseOnFocusLoss = false;
  p.settings.volume = 30;
  p.settings.palette = Palette::Amber;
  p.settings.screenshot = ScreenshotShape::Raw;
  // The backslash key has to be escaped in JSON, so it tests the escaping in both directions.
  p.settings.keys = {{"W", GameKey::Up}, {"Keypad 4", GameKey::Left}, {"\\", GameKey::Esc}};
  p.touch = Touch::Buttons;
  return p;
}

TEST(PageSettingsRecord, ReadsBackWhatItWrites) {
  for (const PageSettings& p : {PageSettings{}, everyOneChanged()}) {
    const std::string text = formatRecord(p);
    const RecordRead back = readRecord(text);
    // The message is built only when the check fails, so problem is dereferenced only when it
    // holds a value.
    EXPECT_FALSE(back.problem) << text << ": " << *back.problem;
    EXPECT_EQ(back.settings, p) << text;
  }
  // Pins the exact text, including the field order, which the round trip alone would not notice
  // changing.
  EXPECT_EQ(formatRecord(PageSettings{}),
            R"({"version":1,"control":"auto","sound":true,"scaling":"sharp",)"
            R"("pauseOnFocusLoss":true,"volume":100,"palette":"standard","screenshot":"aspect",)"
            R"("touch":"stick","keys":{}})");
}

// Fields it does not know are left alone, missing ones keep their defaults,
// and the names are the settings file's (PageDown for PgDn too).
TEST(PageSettingsRecord, TakesWhatItKnowsByTheSettingsFilesNames) {
  const RecordRead r = readRecord(
      R"({"version": 1.0, "sound": false, "future": [1, {"a": null}, "\u00e9\ud83d\ude00"],)"
      R"( "keys": {"w": "up", "Space": "Esc", "W": "PageDown"}, "volume": 0})");
  ASSERT_FALSE(r.problem) << *r.problem;
  PageSettings expected;
  expected.settings.soundOn = false;
  expected.settings.volume = 0;
  // "w" and "W" name the same key, so the later binding wins: Up is replaced by PgDn, and the name
  // is kept as "W".
  expected.settings.keys = {{"W", GameKey::PgDn}, {"Space", GameKey::Esc}};
  EXPECT_EQ(r.settings, expected);
}

// A broken record, or another program's, is not taken at all: the defaults,
// and one line saying why.
TEST(PageSettingsRecord, RefusesABrokenOrForeignRecordWhole) {
  // Many of these set sound to false, which is not the default, before the bad part. A reader that
  // kept what it had read so far would return settings unlike the defaults and fail the comparison
  // below. Among the volumes, 55 lies within the range and is refused all the same.
  const char* cases[] = {
      "{",
      "not json",
      R"({"version":1,"sound":true} x)",
      R"({"version":1,"control":"auto",})",
      "[1]",
      "\"mopster\"",
      "{}",
      R"({"version":2,"sound":false})",
      R"({"version":"1","sound":false})",
      R"({"version":1,"sound":"off"})",
      R"({"version":1,"sound":false,"control":"mouse"})",
      R"({"version":1,"sound":false,"scaling":1})",
      R"({"version":1,"sound":false,"volume":55})",
      R"({"version":1,"sound":false,"volume":110})",
      R"({"version":1,"sound":false,"volume":-10})",
      R"({"version":1,"sound":false,"volume":"50"})",
      R"({"version":1,"sound":false,"palette":"sepia"})",
      R"({"version":1,"sound":false,"screenshot":"square"})",
      R"({"version":1,"sound":false,"touch":"mouse"})",
      R"({"version":1,"sound":false,"keys":["W"]})",
      R"({"version":1,"sound":false,"keys":{"W":"Fire"}})",
      R"({"version":1,"sound":false,"keys":{"Joystick":"Up"}})",
      R"({"version":1,"sound":false,"keys":{"W":1}})",
      R"({"version":1,"sound":false,"x":"\ud800"})",
      R"({"version":1,"sound":false,"x":"\q"})",
      "{\"version\":1,\"sound\":false,\"x\":\"a\nb\"}",
      R"({"version":1,"sound":false,"x":01})",
      R"({"version":1,"sound":false,"x":1.})",
      R"({"version":1,"sound":false,"x":tru})",
  };
  for (const char* text : cases) {
    const RecordRead r = readRecord(text);
    EXPECT_TRUE(r.problem) << text;
    EXPECT_EQ(r.settings, PageSettings{}) << text;
  }
  // An empty text means nothing has been stored yet, so it gives no problem, unlike "{}", which
  // lacks a version.
  EXPECT_FALSE(readRecord("").problem) << "no record is no problem";
  // Nesting deeper than any record needs, or a record too large, is refused
  // without harm.
  const std::string deep = R"({"version":1,"x":)" + std::string(100000, '[');
  EXPECT_TRUE(readRecord(deep).problem);
  // The string alone is kLargestRecord characters long, so the text around it takes the record
  // over the limit.
  const std::string large = R"({"version":1,"x":")" + std::string(kLargestRecord, 'a') + R"("})";
  EXPECT_TRUE(readRecord(large).problem);
}

// Every byte may come: a record cut anywhere is refused or taken, never a fault.
TEST(PageSettingsRecord, MeetsARecordCutAnywhere) {
  const std::string text = formatRecord(everyOneChanged());
  // The loop stops short of the full text. Each shorter piece lacks the closing brace and must be
  // refused, except the empty one at n = 0, which counts as no record.
  for (std::size_t n = 0; n < text.size(); ++n) {
    const RecordRead r = readRecord(text.substr(0, n));
    EXPECT_EQ(r.problem.has_value(), n > 0) << n;
  }
}

}  // namespace
}  // namespace backends::web
