/*
 * Fills a KeyBuffer past its room, drains it and checks what comes out: fifteen keys at most,
 * first in first out, with push reporting whether the key was kept and pop giving "" once nothing
 * is left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"

namespace platform {
namespace {

TEST(KeyBuffer, HoldsFifteenKeysOldestFirstAndDropsTheRest) {
  KeyBuffer buffer;
  std::vector<std::string> typed;
  for (int i = 0; i < 20; ++i) {
    // Five of the first fifteen keys are extended ones of two bytes, so twenty bytes are held: the
    // limit counts keys, not bytes.
    const std::string key = i % 3 == 0 ? keys::extended(static_cast<unsigned char>(59 + i))
                                       : keys::ordinary(static_cast<char>('a' + i));
    const bool kept = buffer.push(key);
    EXPECT_EQ(kept, i < 15) << "key " << i;
    if (kept) typed.push_back(key);
  }
  EXPECT_EQ(buffer.size(), 15u);
  for (std::size_t i = 0; i < typed.size(); ++i) {
    EXPECT_EQ(buffer.pop(), typed[i]) << "key " << i;
  }
  EXPECT_EQ(buffer.pop(), "");
  EXPECT_EQ(buffer.size(), 0u);
}

TEST(KeyBuffer, RoomFreedByAPollTakesTheNextKey) {
  KeyBuffer buffer;
  for (int i = 0; i < 15; ++i) buffer.push("x");
  EXPECT_FALSE(buffer.push("late"));
  EXPECT_EQ(buffer.pop(), "x");
  EXPECT_TRUE(buffer.push("y"));
  // Fourteen "x" and then "y" show that the refused "late" left nothing behind.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(buffer.pop(), "x") << "key " << i;
  EXPECT_EQ(buffer.pop(), "y");
}

TEST(KeyBuffer, ExtendedKeysKeepTheirNulAndEmptyTextIsNoKey) {
  KeyBuffer buffer;
  EXPECT_FALSE(buffer.push(""));
  EXPECT_EQ(buffer.size(), 0u);
  ASSERT_TRUE(buffer.push(keys::extended(keys::kLeft)));
  ASSERT_TRUE(buffer.push(keys::ordinary(keys::kEsc)));
  const std::string left = buffer.pop();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0], '\0');
  EXPECT_EQ(left[1], 'K');
  EXPECT_EQ(buffer.pop(), std::string(1, '\x1b'));
  buffer.push("a");
  buffer.clear();
  EXPECT_EQ(buffer.pop(), "");
}

}  // namespace
}  // namespace platform
