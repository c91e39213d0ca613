/*
 * Checks the language component's text shaping through GetText, from the empty result before its
 * first frame onward, and the static GetLines.
 */
#include "text/PersianLang.h"

#include "support/GameFixture.h"

class PersianLangTest : public GameFixture {};

TEST_F(PersianLangTest, GetTextShapesOnceStartedAndGetLinesReversesParts) {
  auto* lang = Make("Lang")->AddComponent<Toruk::PersianLang>();
  EXPECT_EQ(Toruk::PersianLang::Instance(), lang);
  EXPECT_EQ(lang->GetText("سلام"), "");  // before its first frame there is no shaper
  Frames(1);
  EXPECT_EQ(lang->GetText(""), "");
  EXPECT_EQ(lang->GetText("ب"), "\uFE8F");
  struct Case {
    const char* in;
    const char* out;
  };
  // GetLines ends each part with a newline, so "$", which splits into two empty parts, gives two.
  for (auto c : {Case{"a$b$c", "c\nb\na\n"}, Case{"$", "\n\n"}, Case{"abc", "abc\n"}, Case{"", "\n"}})
    EXPECT_EQ(Toruk::PersianLang::GetLines(c.in), c.out) << c.in;
}
