// Arbitrary bytes through the display shaper: no crash, and the output is always well-formed UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/PersianChar.h"

namespace {

// Passes the same bytes to both shaping calls and aborts when either result fails a strict UTF-8
// check. The check walks the text one sequence at a time, and empty text passes.
bool IsWellFormedUtf8(std::string_view text) {
  auto p = reinterpret_cast<const unsigned char*>(text.data());
  const auto end = p + text.size();
  while (p < end) {
    unsigned c = *p++;
    if (c < 0x80) continue;
    int need = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
    if (need < 0 || end - p < need) return false;
    // Only the second byte has narrowed bounds, which shut out overlong forms, surrogates and
    // values above U+10FFFF: E0 80 80 fails because 80 is below A0.
    unsigned lo = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
    unsigned hi = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
    for (int k = 0; k < need; ++k, lo = 0x80, hi = 0xBF) {
      if (p[k] < lo || p[k] > hi) return false;
    }
    p += need;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const PersianChar shaper;
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  if (!IsWellFormedUtf8(shaper.DisplayPersianText(in))) std::abort();
  if (!IsWellFormedUtf8(shaper.reshape_reverse(in))) std::abort();
  return 0;
}
