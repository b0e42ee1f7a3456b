/*
 * Checks that platform::quoted wraps text in single quotes, writes unprintable bytes and
 * backslashes as hex escapes, and cuts long text.
 */
#include "platform/quoted.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Quoted, KeepsMessagesShortAndPrintable) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  // The explicit length 10 keeps the embedded zero. The cut counts output characters: ten escapes
  // of four fill the 40.
  const Case cases[] = {
      {"Lefty", "'Lefty'"},
      {"", "''"},
      {std::string("a\0b\x1b[31m\x7f\xff", 10), "'a\\x00b\\x1b[31m\\x7f\\xff'"},
      {"back\\slash", "'back\\x5cslash'"},
      {std::string(100, 'x'), "'" + std::string(40, 'x') + "'..."},
      {std::string(100, '\x01'), "'" +
                                     [] {
                                       std::string s;
                                       for (int i = 0; i < 10; ++i) s += "\\x01";
                                       return s;
                                     }() +
                                     "'..."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::quoted(c.text), c.quoted) << testing::PrintToString(c.text);
  }
}

}  // namespace
