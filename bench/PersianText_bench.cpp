// Display-order shaping of the Persian word list: the game's table shaper against libfribidi on the same input.
#include <benchmark/benchmark.h>
#include <fribidi.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "text/PersianChar.h"

namespace {

// Shapes one dictionary word list with PersianChar and with libfribidi, and reports each one's
// throughput and the ratio of their times. The list is read once, on first use, and shared by all
// three benchmarks. Each calls HaveWords before its timed loop, which loads the list there and
// skips the benchmark when it is empty.
const std::vector<std::string>& Words() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> out;
    std::ifstream file("/usr/share/hunspell/fa_IR.dic");
    // Entries are cut at the first slash; without one, find returns npos and substr keeps the
    // whole line.
    std::string line;
    std::getline(file, line);  // the word count
    while (std::getline(file, line)) out.push_back(line.substr(0, line.find('/')));
    return out;
  }();
  return words;
}

size_t TotalBytes() {
  size_t bytes = 0;
  for (const std::string& w : Words()) bytes += w.size();
  return bytes;
}

void ShapeAllWithTable(const PersianChar& shaper) {
  for (const std::string& w : Words()) {
    std::string out = shaper.DisplayPersianText(w);
    benchmark::DoNotOptimize(out.data());
  }
}

// UTF-8 in, shaped and reordered UTF-8 out, as a label would need it; buffers reused across words.
void ShapeAllWithFribidi() {
  static std::vector<FriBidiChar> logical, visual;
  static std::string out;
  for (const std::string& w : Words()) {
    // A code point takes at least one byte of UTF-8 input and at most four of output. A word of
    // four two-byte letters, 8 bytes, gets 9 code point slots and 33 output bytes, terminator
    // included.
    logical.resize(w.size() + 1), visual.resize(w.size() + 1), out.resize(w.size() * 4 + 1);
    int n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, w.data(), int(w.size()), logical.data());
    // Set afresh for each word, because fribidi_log2vis writes the resolved direction back through
    // the pointer.
    FriBidiParType dir = FRIBIDI_PAR_RTL;
    if (!fribidi_log2vis(logical.data(), n, &dir, visual.data(), nullptr, nullptr, nullptr)) std::abort();
    int bytes = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, visual.data(), n, out.data());
    benchmark::DoNotOptimize(bytes);
  }
}

// SkipWithError does not leave the calling function, so callers must return when this is false.
bool HaveWords(benchmark::State& state) {
  if (!Words().empty()) return true;
  state.SkipWithError("/usr/share/hunspell/fa_IR.dic is missing (package myspell-fa)");
  return false;
}

void BM_DisplayPersianText(benchmark::State& state) {
  if (!HaveWords(state)) return;
  const PersianChar shaper;
  for (auto _ : state) ShapeAllWithTable(shaper);
  state.SetBytesProcessed(int64_t(state.iterations() * TotalBytes()));
  state.SetItemsProcessed(int64_t(state.iterations() * Words().size()));
}
BENCHMARK(BM_DisplayPersianText)->Unit(benchmark::kMillisecond);

void BM_FribidiShapeAndReorder(benchmark::State& state) {
  if (!HaveWords(state)) return;
  for (auto _ : state) ShapeAllWithFribidi();
  state.SetBytesProcessed(int64_t(state.iterations() * TotalBytes()));
  state.SetItemsProcessed(int64_t(state.iterations() * Words().size()));
}
BENCHMARK(BM_FribidiShapeAndReorder)->Unit(benchmark::kMillisecond);

// Both in one run, alternating, so the ratio is not skewed by the machine's load drifting between benchmarks.
void BM_TableOverFribidiRatio(benchmark::State& state) {
  if (!HaveWords(state)) return;
  using Clock = std::chrono::steady_clock;
  const PersianChar shaper;
  Clock::duration table{}, fribidi{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    ShapeAllWithTable(shaper);
    auto t1 = Clock::now();
    ShapeAllWithFribidi();
    // t1 both ends the table's span and starts fribidi's, so no time falls between the two.
    table += t1 - t0, fribidi += Clock::now() - t1;
  }
  const double words = double(state.iterations() * Words().size());
  state.counters["table_words_per_s"] = words / std::chrono::duration<double>(table).count();
  state.counters["fribidi_words_per_s"] = words / std::chrono::duration<double>(fribidi).count();
  // Both sides shape the same words, so time over time equals speed over speed: 30 ms for fribidi
  // against 10 ms for the table gives 3, and above 1 the table is faster.
  state.counters["ratio"] = std::chrono::duration<double>(fribidi) / std::chrono::duration<double>(table);
}
BENCHMARK(BM_TableOverFribidiRatio)->Unit(benchmark::kMillisecond);

}  // namespace
