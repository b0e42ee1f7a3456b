/*
 * Checks the text that TraceLine and jsonString write: one JSON object per line, with fields in
 * the order they were added and no spaces. Most tests are tables of a value and its exact text.
 * The others check properties over many inputs, such as the number of digits of huge doubles, or
 * well-formed output for each possible byte. A line is built by chained add() calls, read with
 * str(), and emptied with clear() for the next use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/trace.h"

namespace platform {
namespace {

// True when `s` is well-formed UTF-8 with no raw control characters.
bool cleanUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    // Where char is signed, bytes from 0x80 up are negative and would be taken for control
    // characters below.
    const auto c = static_cast<unsigned char>(s[i]);
    int more = 0;
    if (c < 0x20) return false;
    if (c < 0x80) {
      more = 0;
    } else if ((c & 0xe0) == 0xc0 && c >= 0xc2) {
      // Lead bytes 0xc0 and 0xc1 fail the condition above, as they could begin only overlong forms
      // of ASCII characters.
      more = 1;
    } else if ((c & 0xf0) == 0xe0) {
      more = 2;
    } else if ((c & 0xf8) == 0xf0 && c <= 0xf4) {
      more = 3;
    } else {
      return false;
    }
    // The last continuation byte must lie inside the string. A lone 0xc4 at the end gives i + 1 ==
    // size and is refused before s[i + k] is read.
    if (i + static_cast<std::size_t>(more) >= s.size()) return false;
    for (int k = 1; k <= more; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return false;
    }
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

TEST(TraceLine, FieldsInOrderWithoutSpaces) {
  TraceLine line;
  // A char pointer converts to bool more readily than to a string class, so "x" comes out as text
  // only if add() has an overload that catches it first.
  line.add("a", 1).add("b", true).add("c", "x").add("r", std::array<int, 3>{1, 2, 3});
  EXPECT_EQ(line.str(), R"({"a":1,"b":true,"c":"x","r":[1,2,3]})");
}

TEST(TraceLine, EveryKindOfValue) {
  struct Case {
    TraceLine line;
    const char* expected;
  };
  const Case cases[] = {
      {TraceLine(), "{}"},
      {TraceLine().add("n", -7L), R"({"n":-7})"},
      {TraceLine().add("n", 2147483648L), R"({"n":2147483648})"},
      {TraceLine().add("f", false), R"({"f":false})"},
      {TraceLine().add("s", std::string_view("")), R"({"s":""})"},
      {TraceLine().add("v", std::vector<int>{}), R"({"v":[]})"},
      {TraceLine().add("v", std::vector<int>{-1, 0, 40, 7}), R"({"v":[-1,0,40,7]})"},
      {TraceLine().add("r", std::array<int, 3>{0, -2, 255}), R"({"r":[0,-2,255]})"},
      {TraceLine().add("k\"ey", 1), R"({"k\"ey":1})"},
      {TraceLine().add("x", 1).add("x", 2), R"({"x":1,"x":2})"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line.str(), c.expected);
}

TEST(TraceLine, DoublesWithUpToThreeDecimals) {
  struct Case {
    double value;
    const char* text;
  };
  // 0.0625 is exact in binary, so it is a true tie at three decimals and shows that halves round
  // away from zero, on both sides. Trailing zeros go, and -0.0004 rounds to 0 without a minus
  // sign. 1e20 does not fit a 64-bit integer, and JSON has no NaN or infinity, hence null.
  const Case cases[] = {
      {25, "25"},
      {1.5, "1.5"},
      {0.0625, "0.063"},
      {12.5, "12.5"},
      {0, "0"},
      {-0.0, "0"},
      {-0.0004, "0"},
      {-1.25, "-1.25"},
      {-0.0625, "-0.063"},
      {0.001, "0.001"},
      {0.0999, "0.1"},
      {9.9996, "10"},
      {1234567.5, "1234567.5"},
      {54.945054945, "54.945"},
      {1e20, "100000000000000000000"},
      {NAN, "null"},
      {INFINITY, "null"},
      {-INFINITY, "null"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TraceLine().add("t", c.value).str(), std::string(R"({"t":)") + c.text + "}")
        << "value " << c.value;
  }
}

// The platform builds every line in one kept TraceLine: a line may be far
// longer than the one before it, and nothing of a longer one may be left in
// a shorter one after it.
TEST(TraceLine, AClearedLineGrowsAndKeepsNothingOfTheLastOne) {
  TraceLine line;
  std::string expected = "{";
  const std::string text(300, '\x01');
  std::string escaped;
  // Each \x01 byte grows to six characters, so one round adds 1800 for the text alone and forty
  // rounds pass 72000.
  for (int i = 0; i < 300; ++i) escaped += "\\u0001";
  for (int i = 0; i < 40; ++i) {
    line.add("n", 1234567890L).add("s", text).add("t", 77475.125);
    expected +=
        std::string(i > 0 ? "," : "") + R"("n":1234567890,"s":")" + escaped + R"(","t":77475.125)";
  }
  EXPECT_EQ(line.str(), expected + "}");
  line.clear();
  EXPECT_EQ(line.str(), "{}");
  line.add("a", 1).add("b", "\xc4");
  EXPECT_EQ(line.str(), "{\"a\":1,\"b\":\"\u2500\"}");
  // open() gives the line without its closing brace, even after str() has been called, so str()
  // does not close the line itself.
  EXPECT_EQ(line.open(), "{\"a\":1,\"b\":\"\u2500\"");
}

TEST(TraceLine, TheLargestTimesAreWrittenInFull) {
  for (const double v : {1e300, -1.7976931348623157e308, 1e15}) {
    const std::string s = TraceLine().add("t", v).str();
    // Cuts off the five characters of {"t": in front and the brace at the end. 1e15 leaves 16
    // digits, which is log10 + 1.
    const std::string digits = s.substr(5, s.size() - 6);
    const std::size_t sign = v < 0 ? 1 : 0;
    EXPECT_EQ(digits.size(), sign + static_cast<std::size_t>(std::log10(std::fabs(v))) + 1) << s;
    EXPECT_EQ(digits.find_first_not_of("0123456789", sign), std::string::npos) << s;
  }
}

TEST(JsonString, EscapesWhatJsonNeeds) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"", R"("")"},
      {"Mopster", R"("Mopster")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"a\\b", R"("a\\b")"},
      {std::string(1, '\0') + "K", R"("\u0000K")"},
      {"\x1b", R"("\u001b")"},
      {"\r\n\t\b", R"("\u000d\u000a\u0009\u0008")"},
      {"\x1f", R"("\u001f")"},
      {"\x7f", R"("\u007f")"},
      {"\xc4\xc4", "\"\u2500\u2500\""},
      {"~ `esc'", R"("~ `esc'")"},
  };
  for (const Case& c : cases) EXPECT_EQ(jsonString(c.in), c.out) << "input size " << c.in.size();
}

TEST(JsonString, EveryByteGivesCleanUtf8) {
  for (int b = 0; b < 256; ++b) {
    // The z after the byte shows that whatever the byte turns into does not swallow its neighbour.
    const std::string s = jsonString(std::string(1, static_cast<char>(b)) + "z");
    ASSERT_GE(s.size(), 4u) << "byte " << b;
    EXPECT_EQ(s.front(), '"') << "byte " << b;
    EXPECT_EQ(s.substr(s.size() - 2), "z\"") << "byte " << b;
    EXPECT_TRUE(cleanUtf8(s)) << "byte " << b << " gave " << s;
    // Nothing inside may end the string early.
    const std::string inner = s.substr(1, s.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
      if (inner[i] == '"') {
        EXPECT_TRUE(i > 0 && inner[i - 1] == '\\') << "byte " << b << " gave " << s;
      }
    }
  }
}

}  // namespace
}  // namespace platform
