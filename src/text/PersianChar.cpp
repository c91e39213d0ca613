// Persian letter shaping: the table of case words and presentation forms, and the shaping passes over it.
#include "text/PersianChar.h"

#include <algorithm>

namespace {

// One listed character. The low four bits of the case word are its class; bit 0x80 says it joins
// the letter after it, bit 0x800 the letter before it. So 2177 (0x881) is class 1 joining both
// ways, and 2052 (0x804) is class 4 joining only backward. In class 6 rows the last two forms are
// not initial and medial but the isolated and final lam-alef ligature.
struct Row {
  char32_t ch;
  char16_t caseWord;
  std::array<char16_t, 4> forms;
};

// Every row not listed here is class 15 with four zero forms. Forms are the Unicode presentation forms
// (Arabic Presentation Forms-A and -B); marks keep themselves as form 0.
constexpr Row kRows[] = {
    {0x0621, 7, {0xFE80, 0xFE80, 0xFE80, 0xFE80}},
    {0x0622, 2054, {0xFE81, 0xFE82, 0xFEF5, 0xFEF6}},
    {0x0623, 2054, {0xFE83, 0xFE84, 0xFEF7, 0xFEF8}},
    {0x0624, 2052, {0xFE85, 0xFE86, 0x0000, 0x0000}},
    {0x0625, 2054, {0xFE87, 0xFE88, 0xFEF9, 0xFEFA}},
    {0x0626, 2177, {0xFE89, 0xFE8A, 0xFE8B, 0xFE8C}},
    {0x0627, 2054, {0xFE8D, 0xFE8E, 0xFEFB, 0xFEFC}},
    {0x0628, 2177, {0xFE8F, 0xFE90, 0xFE91, 0xFE92}},
    {0x0629, 2052, {0xFE93, 0xFE94, 0x0000, 0x0000}},
    {0x062A, 2177, {0xFE95, 0xFE96, 0xFE97, 0xFE98}},
    {0x062B, 2177, {0xFE99, 0xFE9A, 0xFE9B, 0xFE9C}},
    {0x062C, 2177, {0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0}},
    {0x062D, 2177, {0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4}},
    {0x062E, 2177, {0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8}},
    {0x062F, 2052, {0xFEA9, 0xFEAA, 0x0000, 0x0000}},
    {0x0630, 2052, {0xFEAB, 0xFEAC, 0x0000, 0x0000}},
    {0x0631, 2052, {0xFEAD, 0xFEAE, 0x0000, 0x0000}},
    {0x0632, 2052, {0xFEAF, 0xFEB0, 0x0000, 0x0000}},
    {0x0633, 2177, {0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4}},
    {0x0634, 2177, {0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8}},
    {0x0635, 2177, {0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC}},
    {0x0636, 2177, {0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0}},
    {0x0637, 2177, {0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4}},
    {0x0638, 2177, {0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8}},
    {0x0639, 2177, {0xFEC9, 0xFECA, 0xFECB, 0xFECC}},
    {0x063A, 2177, {0xFECD, 0xFECE, 0xFECF, 0xFED0}},
    {0x0640, 2184, {0x0640, 0x0640, 0x0640, 0x0640}},
    {0x0641, 2177, {0xFED1, 0xFED2, 0xFED3, 0xFED4}},
    {0x0642, 2177, {0xFED5, 0xFED6, 0xFED7, 0xFED8}},
    {0x0643, 2177, {0xFED9, 0xFEDA, 0xFEDB, 0xFEDC}},
    {0x0644, 2179, {0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0}},
    {0x0645, 2177, {0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4}},
    {0x0646, 2177, {0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8}},
    {0x0647, 2177, {0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC}},
    {0x0648, 2052, {0xFEED, 0xFEEE, 0x0000, 0x0000}},
    {0x0649, 2052, {0xFEEF, 0xFEF0, 0x0000, 0x0000}},
    {0x064A, 2177, {0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4}},
    {0x064B, 12, {0x064B, 0xFE70, 0xFE71, 0xFE71}},
    {0x064C, 12, {0x064C, 0xFE72, 0xFE72, 0xFE72}},
    {0x064D, 12, {0x064D, 0xFE74, 0xFE74, 0xFE74}},
    {0x064E, 10, {0x064E, 0xFE76, 0xFE77, 0xFE77}},
    {0x064F, 10, {0x064F, 0xFE78, 0xFE79, 0xFE79}},
    {0x0650, 10, {0x0650, 0xFE7A, 0xFE7B, 0xFE7B}},
    {0x0651, 10, {0x0651, 0xFE7C, 0xFE7D, 0xFE7D}},
    {0x0652, 10, {0x0652, 0xFE7E, 0xFE7F, 0xFE7F}},
    {0x0660, 11, {0x0660, 0x0660, 0x0660, 0x0660}},
    {0x0661, 11, {0x0661, 0x0661, 0x0661, 0x0661}},
    {0x0662, 11, {0x0662, 0x0662, 0x0662, 0x0662}},
    {0x0663, 11, {0x0663, 0x0663, 0x0663, 0x0663}},
    {0x0664, 11, {0x0664, 0x0664, 0x0664, 0x0664}},
    {0x0665, 11, {0x0665, 0x0665, 0x0665, 0x0665}},
    {0x0666, 11, {0x0666, 0x0666, 0x0666, 0x0666}},
    {0x0667, 11, {0x0667, 0x0667, 0x0667, 0x0667}},
    {0x0668, 11, {0x0668, 0x0668, 0x0668, 0x0668}},
    {0x0669, 11, {0x0669, 0x0669, 0x0669, 0x0669}},
    {0x066E, 14, {0x065E, 0x065E, 0x065E, 0x065E}},
    {0x066F, 14, {0x065F, 0x065F, 0x065F, 0x065F}},
    {0x0671, 2052, {0xFB50, 0xFB51, 0x0000, 0x0000}},
    {0x0679, 2177, {0xFB66, 0xFB67, 0xFB68, 0xFB69}},
    {0x067A, 2177, {0xFB5E, 0xFB5F, 0xFB60, 0xFB61}},
    {0x067B, 2177, {0xFB52, 0xFB53, 0xFB54, 0xFB55}},
    {0x067E, 2177, {0xFB56, 0xFB57, 0xFB58, 0xFB59}},
    {0x067F, 2177, {0xFB62, 0xFB63, 0xFB64, 0xFB65}},
    {0x0680, 2177, {0xFB5A, 0xFB5B, 0xFB5C, 0xFB5D}},
    {0x0683, 2177, {0xFB76, 0xFB77, 0xFB78, 0xFB79}},
    {0x0684, 2177, {0xFB72, 0xFB73, 0xFB74, 0xFB75}},
    {0x0686, 2177, {0xFB7A, 0xFB7B, 0xFB7C, 0xFB7D}},
    {0x0687, 2177, {0xFB7E, 0xFB7F, 0xFB80, 0xFB81}},
    {0x0688, 2052, {0xFB88, 0xFB89, 0x0000, 0x0000}},
    {0x068C, 2052, {0xFB84, 0xFB85, 0x0000, 0x0000}},
    {0x068D, 2052, {0xFB82, 0xFB83, 0x0000, 0x0000}},
    {0x068E, 2052, {0xFB86, 0xFB87, 0x0000, 0x0000}},
    {0x0691, 2052, {0xFB8C, 0xFB8D, 0x0000, 0x0000}},
    {0x0698, 2052, {0xFB8A, 0xFB8B, 0x0000, 0x0000}},
    {0x06A4, 2177, {0xFB6A, 0xFB6B, 0xFB6C, 0xFB6D}},
    {0x06A6, 2177, {0xFB6E, 0xFB6F, 0xFB70, 0xFB71}},
    {0x06A9, 2177, {0xFB8E, 0xFB8F, 0xFB90, 0xFB91}},
    {0x06AD, 2177, {0xFBD3, 0xFBD4, 0xFBD5, 0xFBD6}},
    {0x06AF, 2177, {0xFB92, 0xFB93, 0xFB94, 0xFB95}},
    {0x06B1, 2177, {0xFB9A, 0xFB9B, 0xFB9C, 0xFB9D}},
    {0x06B3, 2177, {0xFB96, 0xFB97, 0xFB98, 0xFB99}},
    {0x06BA, 2052, {0xFB9E, 0xFB9F, 0x0000, 0x0000}},
    {0x06BB, 2177, {0xFBA0, 0xFBA1, 0xFBA2, 0xFBA3}},
    {0x06BE, 2177, {0xFBAA, 0xFBAB, 0xFBAC, 0xFBAD}},
    {0x06C0, 2052, {0xFBA4, 0xFBA5, 0x0000, 0x0000}},
    {0x06C1, 2177, {0xFBA6, 0xFBA7, 0xFBA8, 0xFBA9}},
    {0x06C5, 2052, {0xFBE0, 0xFBE1, 0x0000, 0x0000}},
    {0x06C6, 2052, {0xFBD9, 0xFBDA, 0x0000, 0x0000}},
    {0x06C7, 2052, {0xFBD7, 0xFBD8, 0x0000, 0x0000}},
    {0x06C8, 2052, {0xFBDB, 0xFBDC, 0x0000, 0x0000}},
    {0x06C9, 2052, {0xFBE2, 0xFBE3, 0x0000, 0x0000}},
    {0x06CB, 2052, {0xFBDE, 0xFBDF, 0x0000, 0x0000}},
    {0x06CC, 2177, {0xFBFC, 0xFBFD, 0xFBFE, 0xFBFF}},
    {0x06D0, 2177, {0xFBE4, 0xFBE5, 0xFBE6, 0xFBE7}},
    {0x06D2, 2052, {0xFBAE, 0xFBAF, 0x0000, 0x0000}},
    {0x06D3, 2052, {0xFBB0, 0xFBB1, 0x0000, 0x0000}},
};

// Fills each row with its own code point and the unused class, then overwrites the listed ones.
// The row number is the distance from U+0621, so U+0628 lands in row 7. That index is not checked:
// an entry in kRows must lie within U+0621..U+06D3.
PersianChar::Table BuildTable() {
  PersianChar::Table table{};
  for (int k = 0; k < PersianChar::kRows; ++k) {
    table[k] = {char16_t(PersianChar::kFirstChar + k), char16_t(PersianChar::NOTUSED_CHAR), 0, 0, 0, 0};
  }
  for (const Row& r : kRows) {
    auto& row = table[r.ch - PersianChar::kFirstChar];
    row[1] = r.caseWord;
    std::copy(r.forms.begin(), r.forms.end(), row.begin() + 2);
  }
  return table;
}

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kEnd = 0xFFFFFFFF;  // past the text; its case word is 0, like the padding space

// One code point from p (< end); an ill-formed sequence gives U+FFFD and consumes its maximal valid prefix.
inline char32_t DecodeUtf8(const unsigned char*& p, const unsigned char* end) {
  unsigned c = *p++;
  if (c < 0x80) return c;
  int need;
  char32_t cp;
  // These bounds narrow the first continuation byte only, which is where overlong forms,
  // surrogates and too large values show; the loop's step then widens them to the ordinary 80..BF.
  unsigned lo = 0x80, hi = 0xBF;
  // C0 and C1 could only start overlong forms of ASCII, so they fall to the last branch with stray
  // continuation bytes and F5..FF, each giving one replacement character.
  if (c >= 0xC2 && c <= 0xDF) {
    need = 1, cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    need = 2, cp = c & 0x0F;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    need = 3, cp = c & 0x07;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
  } else {
    return kReplacement;
  }
  for (int k = 0; k < need; ++k, lo = 0x80, hi = 0xBF) {
    // The offending byte is not consumed, so it is decoded afresh as the start of the next
    // character: E2 82 41 gives U+FFFD and then 'A'.
    if (p == end || *p < lo || *p > hi) return kReplacement;
    // Each continuation byte adds six bits: D8 A8 starts as 0x18 and becomes 0x600 | 0x28, which
    // is U+0628.
    cp = (cp << 6) | (*p++ & 0x3F);
  }
  return cp;
}

// Writes one to four bytes and returns the position after them. There is no bounds check, so the
// caller must have left enough room.
inline char* EncodeUtf8(char32_t cp, char* out) {
  if (cp < 0x80) {
    *out++ = char(cp);
  } else if (cp < 0x800) {
    *out++ = char(0xC0 | (cp >> 6));
    *out++ = char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out++ = char(0xE0 | (cp >> 12));
    *out++ = char(0x80 | ((cp >> 6) & 0x3F));
    *out++ = char(0x80 | (cp & 0x3F));
  } else {
    *out++ = char(0xF0 | (cp >> 18));
    *out++ = char(0x80 | ((cp >> 12) & 0x3F));
    *out++ = char(0x80 | ((cp >> 6) & 0x3F));
    *out++ = char(0x80 | (cp & 0x3F));
  }
  return out;
}

// Reads code points one at a time and gives kEnd on every call past the end, which lets Shape look
// ahead freely. It keeps pointers into the caller's text, so that text must outlive the reader.
class Utf8Reader {
 public:
  explicit Utf8Reader(std::string_view text)
      : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()) {}
  char32_t Next() { return p_ == end_ ? kEnd : DecodeUtf8(p_, end_); }

 private:
  const unsigned char* p_;
  const unsigned char* end_;
};

// Output sized for the worst case (one byte in, three out) and trimmed at the end: one allocation per call.
class Utf8Writer {
 public:
  // Three for one is reached when a stray byte becomes U+FFFD; a two-byte letter becomes a
  // three-byte form, well within its six. at_ points into text_, so text_ must keep its size until
  // Finish, which gives the string away and must be the last call.
  explicit Utf8Writer(size_t inputBytes) { text_.resize(inputBytes * 3); at_ = text_.data(); }
  void Put(char32_t cp) { at_ = EncodeUtf8(cp, at_); }
  std::string Finish() {
    text_.resize(at_ - text_.data());
    return std::move(text_);
  }

 private:
  std::string text_;
  char* at_;
};

// Decodes the whole text at once for reshape_reverse, which needs neighbours on both sides by
// index.
std::u32string Decode(std::string_view text) {
  std::u32string out;
  Utf8Reader reader(text);
  for (char32_t c = reader.Next(); c != kEnd; c = reader.Next()) out.push_back(c);
  return out;
}

}  // namespace

PersianChar::PersianChar() : allchar(BuildTable()) {}

int PersianChar::getCase(char32_t ch) const {
  char32_t k = ch - kFirstChar;  // wraps for ch below the table
  return k < char32_t(kRows - 1) ? allchar[k][1] : 0;
}

char32_t PersianChar::getShape(char32_t ch, int which_shape) const {
  char32_t k = ch - kFirstChar;
  if (k >= char32_t(kRows) || which_shape < 0 || which_shape > 3) return ch;
  // The first two elements of a row are the code point and the case word, so the forms start at 2.
  return allchar[k][2 + which_shape];
}

// Covers # $ % * + - . / and the ASCII digits; the comma, 0x2C, is left out and ends a run.
bool PersianChar::isNumber(char32_t ch) {
  return (ch >= 0x23 && ch <= 0x25) || ch == 0x2A || ch == 0x2B || (ch >= 0x2D && ch <= 0x39);
}

// A joining letter connects forward when the next letter joins backward, looking through one short vowel.
bool PersianChar::ConnectsForward(int caseNext, char32_t afterNext) const {
  // The first test covers two-way and backward-only letters alike, since both carry 0x800. Only
  // class 10 marks are looked through: a tanween, class 12, breaks the connection, and so does a
  // second short vowel.
  return (caseNext & RIGHT_NOLEFT_CHAR_MASK) ||
         (caseNext == TASHKEEL && (getCase(afterNext) & RIGHT_NOLEFT_CHAR_MASK));
}

// Slides a window of four code points over the text and picks each letter's form as joined (1 if
// the previous letter joins forward) plus 2 if the next one joins backward. For U+0628 twice, the
// first has 0 + 2 and becomes the initial U+FE91, the second 1 + 0 and becomes the final U+FE90.
template <bool Browser>
std::string PersianChar::Shape(std::string_view text) const {
  Utf8Reader reader(text);
  Utf8Writer out(text.size());
  // The space before the text has case word 0, so the first letter starts unjoined.
  char32_t prev = U' ', cur = reader.Next(), next = reader.Next(), after = reader.Next();
  char32_t held = U' ';  // what preceded the last mark, standing in for a short vowel as a neighbour
  while (cur != kEnd) {
    int caseCur = getCase(cur), caseNext = getCase(next);
    // A short vowel is replaced by the letter it sits on. In U+0628 U+064E U+0628 the last letter
    // sees the first as its neighbour and takes the final form. As held is itself set from the
    // replaced value, a row of several short vowels is looked through too.
    if (getCase(prev) == TASHKEEL) prev = held;
    int joined = (getCase(prev) & LEFT_CHAR_MASK) ? 1 : 0;
    bool consumeNext = false;
    switch (caseCur & 15) {
      case NOTARABIC_CHAR:
      case NOTUSED_CHAR:
        out.Put(Browser && cur == U'\u060C' ? U',' : cur);
        break;
      case TASHKEEL:
      case TANWEEN:
        out.Put(cur);
        held = prev;
        break;
      case RIGHT_LEFT_CHAR_LAM:
        // A lam and the alef after it become one ligature, taken from the alef's row: U+0644
        // U+0627 gives U+FEFB, or U+FEFC when the letter before joins forward.
        if ((caseNext & 15) == RIGHT_NOLEFT_CHAR_ALEF) {
          out.Put(getShape(next, 2 + joined));
          consumeNext = true;
          break;
        }
        if (Browser && caseNext == TASHKEEL) {
          out.Put(getShape(cur, joined));
          break;
        }
        [[fallthrough]];
      case RIGHT_LEFT_CHAR:
        out.Put(getShape(cur, joined + (ConnectsForward(caseNext, after) ? 2 : 0)));
        break;
      case RIGHT_NOLEFT_CHAR:
      case RIGHT_NOLEFT_CHAR_ALEF:
        // These letters never join forward, so only forms 0 and 1 may be asked for; the other two
        // are zero or hold the ligatures.
        out.Put(getShape(cur, joined));
        break;
      default:
        // Standalone hamza, tatweel, digits and class 14 take form 0 whatever surrounds them.
        // Tatweel still carries both joining bits, so its neighbours connect to it.
        out.Put(getShape(cur, 0));
    }
    // After a ligature the window moves two places, so the alef is not written again and becomes
    // the previous letter; it does not join forward, so the next letter starts unjoined.
    for (int step = consumeNext ? 2 : 1; step > 0; --step) {
      prev = cur, cur = next, next = after, after = reader.Next();
    }
  }
  return out.Finish();
}

std::string PersianChar::reshape(std::string_view Str) const { return Shape<false>(Str); }

std::string PersianChar::reshape_browser(std::string_view Str) const { return Shape<true>(Str); }

// Uses the same form arithmetic as Shape with the directions swapped: the logical previous letter
// is at i + 1 and the next one at i - 1.
std::string PersianChar::reshape_reverse(std::string_view Str) const {
  const std::u32string text = Decode(Str);
  // Positions outside the text read as a space, whose case word is 0, so the edges need no tests
  // of their own and the search in before stops at the end.
  const auto at = [&](size_t k) { return k < text.size() ? text[k] : U' '; };  // k wraps below 0
  // The logical previous letter lies to the right; short vowels between are looked through.
  const auto before = [&](size_t k) {
    while (getCase(at(k)) == TASHKEEL) ++k;
    return k;
  };
  Utf8Writer out(Str.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cur = text[i];
    int caseCur = getCase(cur), caseNext = getCase(at(i - 1));
    size_t prevAt = before(i + 1);
    int joined = (getCase(at(prevAt)) & LEFT_CHAR_MASK) ? 1 : 0;
    switch (caseCur & 15) {
      case NOTARABIC_CHAR:
      case NOTUSED_CHAR:
      case TASHKEEL:
      case TANWEEN:
        out.Put(cur);
        break;
      case RIGHT_NOLEFT_CHAR_ALEF:
        // In visual order the alef comes ahead of its lam, so the ligature is found from the alef.
        // Whether it is joined depends on the letter beyond the lam, hence the search from i + 2,
        // and the extra step of i skips the lam.
        if ((getCase(at(i + 1)) & 15) == RIGHT_LEFT_CHAR_LAM) {
          joined = (getCase(at(before(i + 2))) & LEFT_CHAR_MASK) ? 1 : 0;
          out.Put(getShape(cur, 2 + joined));
          ++i;
          break;
        }
        [[fallthrough]];
      case RIGHT_NOLEFT_CHAR:
        out.Put(getShape(cur, joined));
        break;
      case RIGHT_LEFT_CHAR:
      case RIGHT_LEFT_CHAR_LAM:
        out.Put(getShape(cur, joined + (ConnectsForward(caseNext, at(i - 2)) ? 2 : 0)));
        break;
      default:
        out.Put(getShape(cur, 0));
    }
  }
  return out.Finish();
}

std::string PersianChar::DisplayPersianText(std::string_view str) const {
  if (str.empty()) return {};
  // Shaping must come before the reversal, because reshape reads neighbours in logical order.
  std::string text = reshape(str);
  // Reverse the bytes, then put back in order each multi-byte sequence and each run of number-like characters.
  std::reverse(text.begin(), text.end());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    size_t j = i;
    auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x80) {
      while ((static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;  // up to the lead byte
      // Reversal put the lead byte last, so it closes the sequence. The scan for it has no end
      // test and relies on reshape returning valid UTF-8, where every continuation byte has a lead
      // byte.
      ++j;
    } else if (isNumber(b)) {
      while (j < n && isNumber(static_cast<unsigned char>(text[j]))) ++j;
    } else {
      // Any other ASCII character is already in place after the reversal.
      ++i;
      continue;
    }
    // For "ab12" the reversed text is "21ba"; the run "21" is turned back and the result is
    // "12ba".
    std::reverse(text.begin() + i, text.begin() + j);
    i = j;
  }
  return text;
}
