// Right-to-left label text on libfribidi: levels per paragraph, shaping in logical order, reordering per line.
#include "platform/ui/BidiText.h"

#include <fribidi.h>

#include <algorithm>
#include <new>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Ill-formed sequences give one U+FFFD per maximal valid prefix.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Each turn of the loop consumes at least one byte and appends one code point, so the byte count
  // is an upper bound.
  out.reserve(text.size());
  auto p = reinterpret_cast<const unsigned char*>(text.data());
  const auto end = p + text.size();
  while (p < end) {
    unsigned c = *p++;
    int need = 0;
    char32_t cp = c;
    // Range allowed for the next continuation byte. Only the first one after the lead is ever
    // narrower: E0 and F0 raise lo to refuse overlong forms, ED lowers hi to refuse surrogates, F4
    // lowers it to stop at U+10FFFF. The loop then widens it again.
    unsigned lo = 0x80, hi = 0xBF;
    if (c < 0x80) {
      need = 0;
    } else if (c >= 0xC2 && c <= 0xDF) {
      need = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      need = 2, cp = c & 0x0F, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
      need = 3, cp = c & 0x07, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    } else {
      need = -1, cp = kReplacement;
    }
    for (int k = 0; k < need; ++k, lo = 0x80, hi = 0xBF) {
      // The offending byte is not consumed, so it is read next as a lead: E2 82 41 gives U+FFFD,
      // then "A".
      if (p == end || *p < lo || *p > hi) {
        cp = kReplacement;
        break;
      }
      cp = (cp << 6) | (*p++ & 0x3F);
    }
    out.push_back(cp);
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// The filler a lam-alef ligature leaves, and the bidi controls, which only steer the levels.
bool IsInvisible(char32_t c) {
  return c == 0xFEFF || c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// One paragraph, shaped in logical order, with the bidi types and levels of what is left to draw.
struct Paragraph {
  std::vector<FriBidiChar> text;
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiLevel> levels;
  FriBidiParType direction = FRIBIDI_PAR_RTL;
};

// The order of calls matters: brackets need the types, levels need both, and joining and shaping
// need the levels. Shaping overwrites the letters in place with their joined forms, so all arrays
// keep sharing one index.
Paragraph Analyse(std::u32string_view logical) {
  const auto len = FriBidiStrIndex(logical.size());
  Paragraph p;
  p.text.assign(logical.begin(), logical.end());
  p.types.resize(len);
  p.levels.resize(len);
  std::vector<FriBidiBracketType> brackets(len);
  std::vector<FriBidiArabicProp> joining(len);
  fribidi_get_bidi_types(p.text.data(), len, p.types.data());
  fribidi_get_bracket_types(p.text.data(), len, p.types.data(), brackets.data());
  if (len > 0 && fribidi_get_par_embedding_levels_ex(p.types.data(), brackets.data(), len, &p.direction,
                                                     p.levels.data()) == 0) {
    throw std::bad_alloc();  // the only way it fails
  }
  fribidi_get_joining_types(p.text.data(), len, joining.data());
  fribidi_join_arabic(p.types.data(), len, p.levels.data(), joining.data());
  fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, p.levels.data(), len, joining.data(), p.text.data());

  // Compacts the three arrays together, in place. It has to follow shaping, which creates the
  // fillers, and precede wrapping, so that measured text and spans cover only what is drawn.
  size_t kept = 0;
  for (size_t i = 0; i < p.text.size(); ++i) {
    if (IsInvisible(p.text[i])) continue;
    p.text[kept] = p.text[i], p.types[kept] = p.types[i], p.levels[kept] = p.levels[i];
    ++kept;
  }
  p.text.resize(kept), p.types.resize(kept), p.levels.resize(kept);
  return p;
}

// Half-open range of indices into a Paragraph's arrays.
struct Span {
  size_t begin, end;
};

// Greedy: as many words as fit; the space at a break is dropped.
std::vector<Span> Wrap(const Paragraph& p, const BidiText::Measure& measure, float maxWidth) {
  const size_t n = p.text.size();
  if (maxWidth <= 0 || !measure) return {{0, n}};
  const std::u32string_view text(reinterpret_cast<const char32_t*>(p.text.data()), n);
  std::vector<Span> lines;
  // start is the line's first index, pos where the next word search begins, and fitEnd the end of
  // the last accepted word, npos while the line has none.
  size_t start = 0, pos = 0, fitEnd = std::u32string_view::npos;
  for (;;) {
    size_t wordEnd = std::min(text.find(U' ', pos), n);
    // A line's first word is accepted unmeasured, so an overlong word cannot stall the loop. With
    // one unit per character and maxWidth 5, "aa bb cc" accepts ends 2 and 5, measures 8 at the
    // third word, and yields {0,5} and {6,8}.
    if (fitEnd != std::u32string_view::npos && measure(text.substr(start, wordEnd - start)) > maxWidth) {
      lines.push_back({start, fitEnd});
      start = pos = fitEnd + 1;
      fitEnd = std::u32string_view::npos;
      continue;
    }
    fitEnd = wordEnd;
    if (wordEnd == n) break;
    pos = wordEnd + 1;
  }
  // Also reached for an empty paragraph, which gives one empty line.
  lines.push_back({start, fitEnd});
  return lines;
}

// Reorders the line's slice inside p itself, so each span may be passed only once and spans must
// not overlap.
std::string VisualLine(Paragraph& p, Span line) {
  const auto len = FriBidiStrIndex(line.end - line.begin);
  if (len > 0 && fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, p.types.data(), len, FriBidiStrIndex(line.begin),
                                      p.direction, p.levels.data(), p.text.data(), nullptr) == 0) {
    throw std::bad_alloc();
  }
  std::string out;
  out.reserve((line.end - line.begin) * 3);
  for (size_t i = line.begin; i < line.end; ++i) AppendUtf8(out, p.text[i]);
  return out;
}

}  // namespace

std::vector<std::string> BidiText::VisualLines(std::string_view logicalUtf8, const Measure& measure,
                                               float maxWidth) {
  static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
  const std::u32string logical = DecodeUtf8(logicalUtf8);
  std::vector<std::string> lines;
  for (size_t begin = 0;;) {
    size_t end = std::min(logical.find(U'\n', begin), logical.size());
    std::u32string_view paragraph(logical.data() + begin, end - begin);
    if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.remove_suffix(1);
    Paragraph p = Analyse(paragraph);
    // Wrap returns every span before the first reordering, which matters because it measures the
    // logical order that VisualLine destroys.
    for (Span line : Wrap(p, measure, maxWidth)) lines.push_back(VisualLine(p, line));
    // Tested after the push, so empty input gives one empty line and a final '\n' adds one.
    if (end == logical.size()) break;
    begin = end + 1;
  }
  return lines;
}

std::string BidiText::ToVisual(std::string_view logicalUtf8) {
  // No measure and zero width turn wrapping off; the result has at least one line, so front() is
  // valid.
  const std::vector<std::string> lines = VisualLines(logicalUtf8, nullptr, 0);
  std::string out = lines.front();
  for (size_t i = 1; i < lines.size(); ++i) out += '\n' + lines[i];
  return out;
}

}  // namespace engine
