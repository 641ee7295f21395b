// Length-prefixed strings take any view, an empty one without data too, and
// keep at most their capacity.
#include <gtest/gtest.h>

#include <string_view>

#include "dos/pstring.h"

namespace dos {
namespace {

TEST(PString, TakesAnyViewUpToItsCapacity) {
  TPString<4> text("ab");
  text = std::string_view();  // no data at all
  EXPECT_EQ(text.Str(), "");
  text = "abcdef";
  EXPECT_EQ(text.Str(), "abcd");
}

}  // namespace
}  // namespace dos
