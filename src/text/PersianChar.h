// Persian letter shaping for plain left-to-right labels: contextual forms, lam-alef ligature, display order.
#pragma once
#include <array>
#include <string>
#include <string_view>

// Text crosses this API as UTF-8; ill-formed input decodes to U+FFFD, so the output is always valid UTF-8.
class PersianChar {
 public:
  static constexpr int NOTARABIC_CHAR = 0;
  static constexpr int RIGHT_LEFT_CHAR = 1;
  static constexpr int RIGHT_LEFT_CHAR_LAM = 3;
  static constexpr int RIGHT_NOLEFT_CHAR = 4;
  static constexpr int RIGHT_NOLEFT_CHAR_ALEF = 6;
  static constexpr int NORIGHT_NOLEFT_CHAR = 7;
  static constexpr int TATWEEL_CHAR = 8;
  static constexpr int TASHKEEL = 10;
  static constexpr int TANWEEN = 12;
  static constexpr int NOTUSED_CHAR = 15;
  static constexpr int LEFT_CHAR_MASK = 0x80;
  static constexpr int RIGHT_NOLEFT_CHAR_MASK = 0x800;
  static constexpr int RIGHT_LEFT_CHAR_MASK = 0x880;

  static constexpr char32_t kFirstChar = 0x0621;
  static constexpr int kRows = 179;
  // Row k is U+0621 + k: the code point, its case word, then its isolated, final, initial and medial forms.
  using Table = std::array<std::array<char16_t, 6>, kRows>;

  PersianChar();

  // The case word of ch; 0 outside U+0621..U+06D2 (the table's last row, U+06D3, is never shaped).
  int getCase(char32_t ch) const;
  // Form which_shape (0 isolated, 1 final, 2 initial, 3 medial) of ch; ch itself when ch or the form is out of range.
  char32_t getShape(char32_t ch, int which_shape) const;

  // Contextual shaping, logical order kept.
  std::string reshape(std::string_view Str) const;
  // Shaped and reversed for a left-to-right label; runs of number-like characters keep their order.
  std::string DisplayPersianText(std::string_view str) const;
  // Shapes text that is already in visual (reversed) order.
  std::string reshape_reverse(std::string_view Str) const;
  // As reshape, with the Arabic comma written as ',' and a lam never joining across a short vowel.
  std::string reshape_browser(std::string_view Str) const;

  const Table allchar;

 private:
  static bool isNumber(char32_t ch);
  template <bool Browser>
  std::string Shape(std::string_view text) const;
  bool ConnectsForward(int caseNext, char32_t afterNext) const;
};
