/*
 * Turns run headers into text with headerLines, then gives that text to two readers. readHeader
 * must return an equal header, and parseScript must still find the settings and the command that
 * follows. Headers with unquoted names and texts that only resemble a recording are checked as
 * well.
 */
#include "backends/headless/recording_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/script.h"

namespace backends::headless {
namespace {

// The header as a one-line reading for a failure message.
std::string shown(const std::string& text) {
  std::string out;
  // Each newline becomes a visible backslash and n; other characters pass unchanged.
  for (const char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

// The name is set even when it is empty, so "" has to read back as a name and not as no name.
RecordingHeader withScript(std::string name) {
  RecordingHeader header{"mopster", "2026-12-22 09:50:26 UTC", 100, std::move(name), {}};
  return header;
}

// Whatever a name holds, it stays inside its one line and reads back whole;
// the lines after it are still commands of the script.
TEST(RecordingHeader, EveryRunReadsBackAsItWasWritten) {
  std::vector<RecordingHeader> headers = {
      withScript("keys\nkey Q"),
      withScript("keys\r\nquit\n"),
      withScript("\"quoted\" and \\back\\slashed"),
      withScript("\" are in it"),
      withScript("\x1b[2J\x01\x7f\xff.txt"),
      withScript("spiel-\xc3\xbc.txt"),
      withScript("a\\x41"),
      withScript(""),
      withScript(std::string(3, '\0')),
      {"mopster 1.0.0", "2026-12-22 09:50:26 UTC", 250, std::nullopt, {true, false}},
      {"mopster", "an unknown date", 10, "s.txt", {false, std::nullopt}},
      {"mopster", "today", 100, std::nullopt, {std::nullopt, true}},
  };
  for (const RecordingHeader& header : headers) {
    const std::string text = headerLines(header);
    // The extra command shows that the header's last line is properly ended: run together with it,
    // Esc would not come out as the script's last key.
    const std::string lines = text + "key Esc\n";
    const std::optional<RecordingHeader> read = readHeader(lines);
    ASSERT_TRUE(read) << shown(text);
    EXPECT_EQ(*read, header) << shown(text);
    EXPECT_EQ(read->script, header.script) << shown(text);
    const Script script = parseScript(lines);
    ASSERT_FALSE(script.empty()) << shown(text);
    EXPECT_EQ(script.back().text, "\x1b") << shown(text);
    EXPECT_EQ(startSettings(script), header.settings) << shown(text);
  }
}

// Here the name is whatever stands between "the keys of the script" and "are in it". The text
// gives no speed, and 100 is expected for it.
TEST(RecordingHeader, TheRecordingsMadeBeforeNamesWereQuotedStillRead) {
  const std::optional<RecordingHeader> read = readHeader(
      "# mopster recording, begun 2026-12-22 09:58:48 UTC\n"
      "# the keys of the script fall.play are in it\n"
      "# replay: mopster --script FILE (--headless to replay without a window)\n"
      "reads 1\n");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->script, "fall.play");
  EXPECT_EQ(read->date, "2026-12-22 09:58:48 UTC");
  EXPECT_EQ(read->speedPercent, 100);
}

TEST(RecordingHeader, OnlyARecordingHasOne) {
  // Each text spoils the first line in its own way. A name of two words such as "mopster 1.0.0" is
  // read above, while "mopster two words" is refused.
  for (const std::string text :
       {"", "key Enter\n", "# mopster recording, begun today",  // the line is not whole
        "# a script of mine\n", "# mopsters recording, begun today\n",
        "# mopster two words recording, begun today\n", " # mopster recording, begun today\n"}) {
    EXPECT_FALSE(readHeader(text)) << shown(text);
  }
}

}  // namespace
}  // namespace backends::headless
