/*
 * Checks that FormatName replaces exact {0} placeholders with the item number and keeps other
 * braces: {{0}} is no escape, so item 2 gives {2}.
 */
#include "gifts/GiftSection.h"

#include <gtest/gtest.h>

namespace {

TEST(GiftSection, NameFormatPutsTheItemForEveryPlaceholderOnly) {
  struct Case {
    const char* format;
    int item;
    const char* name;
  };
  const Case cases[] = {
      {"{0} سکه", 250, "250 سکه"}, {"no number", 5, "no number"}, {"{0}/{0}", -1, "-1/-1"},
      {"{1} {0} {", 3, "{1} 3 {"}, {"{{0}}", 2, "{2}"},           {"{0:N0}", 9, "{0:N0}"},
      {"", 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Quellwind::GiftSection::FormatName(c.format, c.item), c.name) << c.format;
}

}  // namespace
