/*
 * Checks an index sort of byte strings that relies on a key made from their first eight bytes. The
 * full order is compared with std::sort, equal strings must keep their input order, and the key is
 * tested by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "dos/byteorder.h"

namespace dos {
namespace {

// The order must be exactly that of comparing the whole byte strings
// (unsigned bytes), for names around the eight bytes the key holds.
TEST(ByteOrderTest, OrdersLikeWholeByteStrings) {
  using namespace std::string_literals;
  // The s suffix keeps embedded and trailing zero bytes in the length; a plain literal would end
  // at the first one.
  const std::vector<std::string> names = {
      "abcdefgh",   "abcdefghi", "abcdefgh\x01", "abcdefgg\xff", "abc",        "ab",
      "abc\0"s,     "abc\0\0"s,  "abc\0d"s,      "\xe4pfel",     "Apfel",      "apfel",
      "zz",         "",          "abcdefghij",   "abcdefghia",   "abcdefgh\xe4", "abcdefg",
      "IMG_00001.jpg", "IMG_00010.jpg", "IMG_0001.jpg", "Urlaub am Meer 000001.bmp",
      "Urlaub am Meer 000010.bmp"};
  std::vector<std::string_view> views(names.begin(), names.end());
  const std::vector<uint32_t> order = ByteOrder(views);
  std::vector<std::string> got;
  for (uint32_t i : order) got.push_back(names[i]);
  std::vector<std::string> want = names;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
}

TEST(ByteOrderTest, EqualNamesKeepTheirOrder) {
  const std::vector<std::string_view> names = {"B", "A", "B", "A", "longer than eight", "A",
                                               "longer than eight"};
  // The three A's come first (1, 3, 5), then the B's (0, 2), then the long names (4, 6).
  EXPECT_EQ(ByteOrder(names), (std::vector<uint32_t>{1, 3, 5, 0, 2, 4, 6}));
}

TEST(ByteOrderTest, KeyOrdersLikeTheFirstEightBytes) {
  EXPECT_LT(BytePrefixKey("ab"), BytePrefixKey("abc"));
  // With signed bytes 0x80 would be negative and sort before 0x7f.
  EXPECT_LT(BytePrefixKey("a\x7f"), BytePrefixKey("a\x80"));
  // The ninth byte is outside the key, so equal keys do not mean equal names.
  EXPECT_EQ(BytePrefixKey("abcdefgh1"), BytePrefixKey("abcdefgh2"));
}

}  // namespace
}  // namespace dos
