#include "text/PersianChar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "Utf32.h"

namespace {

const PersianChar& Shaper() {
  static const PersianChar shaper;
  return shaper;
}

std::string Hex(const std::u32string& text) {
  std::string out;
  char buf[12];
  for (char32_t c : text) {
    std::snprintf(buf, sizeof buf, "%04X ", unsigned(c));
    out += buf;
  }
  return out;
}

struct Case {
  std::string in;  // UTF-8, possibly ill-formed
  std::u32string out;
};

void ExpectAll(std::string (PersianChar::*op)(std::string_view) const, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::string got = (Shaper().*op)(c.in);
    EXPECT_EQ(Hex(Points(got)), Hex(c.out)) << "input " << Hex(Points(Utf8(Points(c.in))));
  }
}

TEST(PersianChar, CaseWordsFollowTheTableRange) {
  struct { char32_t ch; int caseWord; } cases[] = {
      {0x0620, 0},    {0x0621, 7},    {0x0627, 2054}, {0x0628, 2177}, {0x062F, 2052}, {0x0640, 2184},
      {0x0644, 2179}, {0x064B, 12},   {0x064E, 10},   {0x0652, 10},   {0x0660, 11},   {0x066E, 14},
      {0x0670, 15},   {0x06CC, 2177}, {0x06D2, 2052}, {0x06D3, 0},    {U'A', 0},      {0x1F600, 0},
  };
  for (auto c : cases) EXPECT_EQ(Shaper().getCase(c.ch), c.caseWord) << std::hex << unsigned(c.ch);
  for (int k = 0; k < PersianChar::kRows; ++k) EXPECT_EQ(Shaper().allchar[k][0], char16_t(0x0621 + k));
  EXPECT_EQ(Shaper().getShape(0x06D3, 0), U'\uFBB0');  // in the table, though never shaped
  EXPECT_EQ(Shaper().getShape(0x06CC, 3), U'\uFBFF');
  EXPECT_EQ(Shaper().getShape(U'A', 2), U'A');
  EXPECT_EQ(Shaper().getShape(0x0628, 4), U'\u0628');
}

TEST(PersianChar, ReshapeGivesContextualForms) {
  ExpectAll(&PersianChar::reshape, {
      {Utf8(U"\u0628"), U"\uFE8F"},                                 // isolated
      {Utf8(U"\u0628\u0628"), U"\uFE91\uFE90"},                     // initial, final
      {Utf8(U"\u0628\u0628\u0628"), U"\uFE91\uFE92\uFE90"},         // initial, medial, final
      {Utf8(U"\u06CC\u06CC"), U"\uFBFE\uFBFD"},                     // farsi yeh, from Forms-A
      {Utf8(U"\u0644\u0627"), U"\uFEFB"},                           // lam-alef, isolated
      {Utf8(U"\u0628\u0644\u0627"), U"\uFE91\uFEFC"},               // lam-alef, final
      {Utf8(U"\u0644\u0622\u0628"), U"\uFEF5\uFE8F"},               // the alef was consumed
      {Utf8(U"\u0644\u0644"), U"\uFEDF\uFEDE"},
      {Utf8(U"\u062F\u0628"), U"\uFEA9\uFE8F"},                     // dal never joins forward
      {Utf8(U"\u0628\u062F\u0628\u0628"), U"\uFE91\uFEAA\uFE91\uFE90"},
      {Utf8(U"\u0627\u0628"), U"\uFE8D\uFE8F"},
      {Utf8(U"\u0628\u064E\u0628"), U"\uFE91\u064E\uFE90"},         // a short vowel keeps the joining
      {Utf8(U"\u0628\u064E\u0651\u0628"), U"\uFE8F\u064E\u0651\uFE90"},  // only one is looked through forward
      {Utf8(U"\u0644\u064E\u0627"), U"\uFEDF\u064E\uFE8E"},         // no ligature across a vowel
      {Utf8(U"\u0628\u064B\u0628"), U"\uFE8F\u064B\uFE8F"},         // a tanween ends the shape
      {Utf8(U"\u0640\u0628\u0640"), U"\u0640\uFE92\u0640"},         // tatweel joins both ways
      {Utf8(U"\u0628\u0621\u0628"), U"\uFE8F\uFE80\uFE8F"},         // hamza joins neither way
      {Utf8(U"\u0628\u0664\u0628"), U"\uFE8F\u0664\uFE8F"},         // arabic-indic four stays itself
      {Utf8(U"\u0664"), U"\u0664"},
      {Utf8(U"\u066E\u066F"), U"\u065E\u065F"},
      {Utf8(U"\u0628\u06D3"), U"\uFE8F\u06D3"},                     // U+06D3 passes through
      {Utf8(U"\u0628\u0670\u0628"), U"\uFE8F\u0670\uFE8F"},         // in range but not shaped
      {Utf8(U"ab \u06F1"), U"ab \u06F1"},
      {Utf8(U"\U0001F600\u0628"), U"\U0001F600\uFE8F"},
      {"", U""},
  });
}

TEST(PersianChar, IllFormedUtf8BecomesReplacementCharacters) {
  const std::u32string b = U"\uFE8F";  // a lone beh between the bad bytes
  ExpectAll(&PersianChar::reshape, {
      {"\xFF", U"\uFFFD"},
      {"\xD8", U"\uFFFD"},                           // truncated at the end
      {"\xD8\xD8\xA8", U"\uFFFD" + b},               // truncated before a letter
      {"\xC0\x80", U"\uFFFD\uFFFD"},                 // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},       // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xE2\x82", U"\uFFFD"},                       // one replacement for a truncated sequence
      {"\xF0\x9F\x98", U"\uFFFD"},
      {std::string("\0\xD8\xA8", 3), std::u32string(1, U'\0') + b},
  });
}

TEST(PersianChar, DisplayReversesButKeepsNumberRuns) {
  ExpectAll(&PersianChar::DisplayPersianText, {
      {"", U""},
      {Utf8(U"\u0628\u0628"), U"\uFE90\uFE91"},
      {Utf8(U"\u0628\u0644\u0627"), U"\uFEFC\uFE91"},
      {"12.5", U"12.5"},
      {"10%", U"10%"},
      {"-3+4=7", U"7=-3+4"},                    // '=' is not number-like
      {"12:30", U"30:12"},                      // a colon splits the number
      {"1,5", U"5,1"},
      {Utf8(U"\u0628 12.5 \u062F"), U"\uFEA9 12.5 \uFE8F"},
      {Utf8(U"\u06F1\u06F2"), U"\u06F2\u06F1"},  // persian digits are reversed like letters
      {Utf8(U"\u0661\u0664"), U"\u0664\u0661"},
      {"ab", U"ba"},
      {"a\nb", U"b\na"},
      {Utf8(U"\U0001F600\u0628"), U"\uFE8F\U0001F600"},
      {"\xFF" "1", U"1\uFFFD"},
  });
}

TEST(PersianChar, BrowserVariantDiffersOnlyInCommaAndLamBeforeVowel) {
  ExpectAll(&PersianChar::reshape_browser, {
      {Utf8(U"\u0628\u060C\u0628"), U"\uFE8F,\uFE8F"},
      {Utf8(U"\u0644\u064E\u0628"), U"\uFEDD\u064E\uFE90"},
      {Utf8(U"\u0628\u064E\u0628"), U"\uFE91\u064E\uFE90"},
      {Utf8(U"\u0628\u0644\u0627"), U"\uFE91\uFEFC"},
  });
}

TEST(PersianChar, ReverseVariantShapesVisualOrderAsReshapeDoesLogical) {
  const std::u32string words[] = {
      U"\u0628",       U"\u0628\u0628\u0628",  U"\u0628\u0644\u0627\u0628", U"\u0644\u0627",
      U"\u0628\u062F\u0628", U"\u0628\u064E\u0628", U"\u0644\u064E\u0627", U"\u0628\u064B\u0628",
      U"\u0640\u0628\u0640", U"\u0633\u0644\u0627\u0645 \u062F\u0646\u06CC\u0627", U"\u0628\u0621\u0628",
  };
  for (std::u32string word : words) {
    std::u32string logical = Points(Shaper().reshape(Utf8(word)));
    std::reverse(word.begin(), word.end());
    std::reverse(logical.begin(), logical.end());
    EXPECT_EQ(Hex(Points(Shaper().reshape_reverse(Utf8(word)))), Hex(logical));
  }
}

}  // namespace
