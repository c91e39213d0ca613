// The table shaper against libfribidi: every table letter in every position, and the system's Persian word list.
#include <fribidi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "text/PersianChar.h"

namespace {

const char* kWordList = "/usr/share/hunspell/fa_IR.dic";

std::u32string Decode(const std::string& utf8) {
  std::u32string out(utf8.size(), 0);
  int n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(), int(utf8.size()),
                                     reinterpret_cast<FriBidiChar*>(out.data()));
  out.resize(n);
  return out;
}

std::string Encode(const std::u32string& text) {
  std::string out(text.size() * 4 + 1, 0);
  out.resize(fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, reinterpret_cast<const FriBidiChar*>(text.data()),
                                        int(text.size()), out.data()));
  return out;
}

// libfribidi's joining and shaping of one right-to-left word, in logical order, without the ligature filler.
std::u32string ShapeWithFribidi(std::u32string text) {
  const int n = int(text.size());
  auto* chars = reinterpret_cast<FriBidiChar*>(text.data());
  std::vector<FriBidiCharType> types(n);
  std::vector<FriBidiLevel> levels(n, 1);
  std::vector<FriBidiArabicProp> joining(n);
  fribidi_get_bidi_types(chars, n, types.data());
  fribidi_get_joining_types(chars, n, joining.data());
  fribidi_join_arabic(types.data(), n, levels.data(), joining.data());
  fribidi_shape(FRIBIDI_FLAGS_ARABIC, levels.data(), n, joining.data(), chars);
  std::erase(text, U'\uFEFF');
  return text;
}

bool IsLamAlef(char32_t c) { return c >= 0xFEF5 && c <= 0xFEFC; }
bool IsVowel(char32_t c) { return c >= 0x064E && c <= 0x0652; }
bool IsTanween(char32_t c) { return c >= 0x064B && c <= 0x064D; }

// The intended rule that explains a different form for the letter at input index j, or nullptr.
const char* Rule(const std::u32string& in, size_t j) {
  auto at = [&](size_t k) { return k < in.size() ? in[k] : U' '; };
  // The table gives hamza its isolated presentation form; fribidi leaves non-joining letters as they are.
  if (in[j] == 0x0621) return "hamza takes U+FE80";
  // The table joins alef maksura and noon ghunna on the right only, as Persian writes them (and as their
  // presentation forms allow); Unicode lets both join either way.
  auto rightOnly = [](char32_t c) { return c == 0x0649 || c == 0x06BA; };
  if (rightOnly(in[j]) || rightOnly(at(j - 1))) return "alef maksura or noon ghunna joins right only";
  // A tanween mark ends the word shape in the table; fribidi looks through every mark.
  if (IsTanween(at(j + 1)) || IsTanween(at(j - 1))) return "tanween breaks joining";
  // Forward, the table looks through one short vowel, not two.
  if (IsVowel(at(j + 1)) && (IsVowel(at(j + 2)) || IsTanween(at(j + 2)))) return "one short vowel looked through";
  return nullptr;
}

// Classifies a word whose two shapings differ: every differing letter must be explained by a rule.
const char* Classify(const std::u32string& in, const std::u32string& ours, const std::u32string& theirs) {
  if (ours.size() != theirs.size()) return nullptr;
  const char* rule = nullptr;
  for (size_t k = 0, j = 0; k < ours.size(); ++k, ++j) {
    if (ours[k] != theirs[k]) {
      const char* r = Rule(in, j);
      if (!r) return nullptr;
      rule = rule ? rule : r;
    }
    if (IsLamAlef(ours[k])) ++j;
  }
  return rule;
}

// Variants put marks after the word's first letter, so that the rules for marks meet real words.
struct Variant {
  const char* name;
  std::u32string marks;
};
const Variant kVariants[] = {
    {"plain", U""},
    {"fatha after first letter", U"\u064E"},
    {"tanween after first letter", U"\u064B"},
    {"shadda and fatha after first letter", U"\u0651\u064E"},
};

std::u32string WithMarks(std::u32string word, const std::u32string& marks) {
  if (word.size() > 1) word.insert(1, marks);
  return word;
}

// Every shaped letter of the table, in each of its four positions, and every lam-alef ligature.
TEST(PersianCharFribidi, EveryTableLetterInEveryPositionAgrees) {
  const PersianChar shaper;
  for (char32_t ch = PersianChar::kFirstChar; ch < PersianChar::kFirstChar + PersianChar::kRows - 1; ++ch) {
    const int cls = shaper.getCase(ch) & 15;
    if (cls == PersianChar::NOTUSED_CHAR || cls == 14) continue;  // left as they are, or replaced on purpose
    const std::u32string beh = U"\u0628", lam = U"\u0644", c(1, ch);
    for (const std::u32string& in : {c, beh + c, c + beh, beh + c + beh, lam + c, beh + lam + c}) {
      const std::u32string ours = Decode(shaper.reshape(Encode(in)));
      const std::u32string theirs = ShapeWithFribidi(in);
      EXPECT_TRUE(ours == theirs || Classify(in, ours, theirs)) << std::hex << unsigned(ch) << " in " << Encode(in);
    }
  }
}

TEST(PersianCharFribidi, WordListAgreesExceptByNamedRules) {
  std::ifstream file(kWordList);
  if (!file) GTEST_SKIP() << kWordList << " is missing (package myspell-fa)";
  const PersianChar shaper;
  std::string line;
  std::getline(file, line);  // the word count
  size_t words = 0;
  std::map<std::string, std::map<std::string, size_t>> byVariant;
  std::vector<std::string> unexplained;
  while (std::getline(file, line)) {
    const std::string word = line.substr(0, line.find('/'));
    if (word.empty()) continue;
    ++words;
    const std::u32string letters = Decode(word);
    for (const Variant& variant : kVariants) {
      const std::u32string in = WithMarks(letters, variant.marks);
      const std::u32string ours = Decode(shaper.reshape(Encode(in)));
      const std::u32string theirs = ShapeWithFribidi(in);
      if (ours == theirs) continue;
      const char* rule = Classify(in, ours, theirs);
      if (!rule) {
        if (unexplained.size() < 20) unexplained.push_back(std::string(variant.name) + ": " + Encode(in));
        continue;
      }
      ++byVariant[variant.name][rule];
    }
  }
  EXPECT_GT(words, 300000u);
  for (const auto& [variant, rules] : byVariant) {
    for (const auto& [rule, count] : rules) {
      std::cout << variant << ": " << rule << ": " << count << " words\n";
      ::testing::Test::RecordProperty(variant + ": " + rule, std::to_string(count));
    }
  }
  EXPECT_TRUE(unexplained.empty()) << ::testing::PrintToString(unexplained);
}

}  // namespace
