// Whole runs of the real executable, each beside its floor where it has one, as processes (spawned, waited for):
// - the headless game from exec to its first frame (and exit) beside an empty program linked with the same
//   libraries;
// - the window from exec to its first frame on screen beside a bare SDL + GL program that draws one frame, the two
//   run by turns, with the shader cache disabled (cold) and primed (warm);
// - the peak resident memory of a headless run into the town;
// - the full autoplay from a fresh data folder to the ending: game seconds per wall second and peak memory;
// - the resident memory after the first and after the last of 1,000 rounds of the town by script.
// Each figure is the median of its runs ("median_ms", "peak_rss_mb", "game_per_wall", the bare window's
// "floor_ms"), but the rounds', which run once ("rss_round1_mb", "rss_last_mb").
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/store/SavedSettings.h"
#include "support/TownRounds.h"

extern char** environ;

namespace {

const std::filesystem::path kBuild = ZARN_BINARY_DIR;
const std::filesystem::path kAssets = std::filesystem::path(ZARN_SOURCE_DIR) / "assets";
const std::filesystem::path kScratch = std::filesystem::temp_directory_path() / "zarn-bench-startup";

struct Exit {
  double ms = 0;
  double peakRssMb = 0;
};

// Runs the program to its end, its output into `output`; throws when it cannot start or does not succeed.
Exit Run(const std::vector<std::string>& args, const std::string& output = "/dev/null") {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  auto t0 = std::chrono::steady_clock::now();
  // The game's log would otherwise interleave with the benchmark's report.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Exit e{std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(),
         usage.ru_maxrss / 1024.0};
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return e;
  // The program's last line says why, where it has one.
  std::ifstream in(output);
  std::string line, last;
  while (std::getline(in, line)) last = line.empty() ? last : line;
  throw std::runtime_error(std::filesystem::path(args[0]).filename().string() + " failed" + (last.empty() ? "" : ": " + last));
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The median of `figure` over the runs, or a skip with the reason a run failed.
template <class Figure>
void MedianOfRuns(benchmark::State& state, const char* counter, Figure figure) {
  std::vector<double> values;
  for (auto _ : state) {
    try {
      values.push_back(figure());
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
  }
  state.counters[counter] = Median(values);
}

// Times one run per iteration and reports the median, after a first run that brings its files into the page cache.
void TimeRuns(benchmark::State& state, const std::vector<std::string>& args) {
  try {
    Run(args);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  MedianOfRuns(state, "median_ms", [&] {
    double ms = Run(args).ms;
    state.SetIterationTime(ms / 1000);
    return ms;
  });
}

std::vector<std::string> Game(const std::string& scene) {
  std::filesystem::create_directories(kScratch / scene);
  return {(kBuild / "app/zarn/zarn").string(), "--assets", kAssets.string(), "--data-dir", (kScratch / scene).string()};
}

std::string QuitScript() {
  std::filesystem::create_directories(kScratch);
  std::ofstream(kScratch / "quit.txt") << "0 quit\n";
  return (kScratch / "quit.txt").string();
}

void BM_HeadlessFirstFrame(benchmark::State& state) {
  auto args = Game("headless");
  args.insert(args.end(), {"--headless", "--until", "0"});
  TimeRuns(state, args);
}
BENCHMARK(BM_HeadlessFirstFrame)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EmptyProgram(benchmark::State& state) { TimeRuns(state, {(kBuild / "bench/empty-program").string()}); }
BENCHMARK(BM_EmptyProgram)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HeadlessTownPeakRss(benchmark::State& state) {
  auto args = Game("town");
  args.insert(args.end(), {"--headless", "--until", "12", "--script", (kAssets / "scripts/click_play_at_4.txt").string()});
  MedianOfRuns(state, "peak_rss_mb", [&] { return Run(args).peakRssMb; });
}
BENCHMARK(BM_HeadlessTownPeakRss)->Iterations(3)->Unit(benchmark::kMillisecond);

// The story played by the autoplayer from a fresh data folder to the ending and the menu.
void BM_FullAutoplay(benchmark::State& state) {
  auto args = Game("autoplay");
  args.insert(args.end(), {"--headless", "--autoplay"});
  const std::string output = (kScratch / "autoplay.txt").string();
  double rss = 0;
  MedianOfRuns(state, "game_per_wall", [&] {
    std::filesystem::remove_all(kScratch / "autoplay");
    std::filesystem::create_directories(kScratch / "autoplay");
    Exit e = Run(args, output);
    rss = std::max(rss, e.peakRssMb);
    // "autoplay: the ending played and the menu is back after 1234.5 s of game time (0.123 s wall time ...)"
    std::ifstream in(output);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    size_t after = text.find("menu is back after ");
    size_t wall = text.find("game time (", after);
    if (after == std::string::npos || wall == std::string::npos)
      throw std::runtime_error("the autoplay did not reach the ending");
    return std::stod(text.substr(after + 19)) / std::stod(text.substr(wall + 11));
  });
  state.counters["peak_rss_mb"] = rss;
}
BENCHMARK(BM_FullAutoplay)->Iterations(3)->Unit(benchmark::kSecond);

// The resident memory after round 1 and after round 1,000 of menu, town, home, town, menu (support/TownRounds.h),
// as the script's "memory" lines trace it with the menu up; a run whose rounds did not all reach the rooms fails.
void BM_TownRoundsRss(benchmark::State& state) {
  constexpr int kRounds = 1000;
  const auto dir = kScratch / "rounds";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "data");
  const auto assets = rounds::Assets(dir);
  {
    engine::SavedSettings store(dir / "data");
    rounds::Seed(store);
  }
  std::string script;
  for (int n = 0; n < kRounds; ++n) script += rounds::Script(n);
  script += fmt::format("{:.2f} memory\n{:.2f} memory\n", rounds::Start(1) - 0.5, rounds::Start(kRounds) - 0.5);
  std::ofstream(dir / "script.txt") << script;
  const std::vector<std::string> args = {(kBuild / "app/zarn/zarn").string(), "--headless", "--assets", assets.string(),
                                         "--data-dir", (dir / "data").string(), "--script", (dir / "script.txt").string(),
                                         "--trace", (dir / "trace.jsonl").string(), "--until",
                                         fmt::format("{:.2f}", rounds::Start(kRounds))};
  std::vector<double> rssMb;
  int rooms = 0;
  for (auto _ : state) {
    try {
      Run(args);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    std::ifstream trace(dir / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) {
      if (line.find(R"("ev":"memory")") != std::string::npos) rssMb.push_back(nlohmann::json::parse(line)["rss_kb"].get<double>() / 1024);
      rooms += line.find(R"("ev":"scene_load")") != std::string::npos && line.find(R"("scene":"Home_Inner")") != std::string::npos;
    }
  }
  std::filesystem::remove_all(dir);
  if (rooms != kRounds || rssMb.size() != 2)
    return state.SkipWithError(
        fmt::format("{} of {} rounds reached the rooms, {} memory lines traced", rooms, kRounds, rssMb.size()).c_str());
  state.counters["rss_round1_mb"] = rssMb[0];
  state.counters["rss_last_mb"] = rssMb[1];
}
BENCHMARK(BM_TownRoundsRss)->Iterations(1)->Unit(benchmark::kSecond);

#if ZARN_HAVE_SDL
// Argument: the shader cache primed (1) or disabled (0).
void WindowEnvironment(const benchmark::State& state) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (state.range(0)) {
    unsetenv("MESA_SHADER_CACHE_DISABLE");
    setenv("MESA_SHADER_CACHE_DIR", (kScratch / "shader-cache").c_str(), 1);
  } else {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  }
}

// The game and the floor run by turns, so a change in the machine's load falls on both alike; the game's median
// is "median_ms", the floor's "floor_ms".
void BM_WindowFirstFrame(benchmark::State& state) {
  WindowEnvironment(state);
  auto game = Game("window");
  game.insert(game.end(), {"--unpaced", "--script", QuitScript()});
  const std::vector<std::string> floor = {(kBuild / "bench/bare-window").string()};
  std::vector<double> floors;
  try {
    Run(floor);
    Run(game);
  } catch (const std::exception& e) {
    return state.SkipWithError(e.what());
  }
  MedianOfRuns(state, "median_ms", [&] {
    floors.push_back(Run(floor).ms);
    double ms = Run(game).ms;
    state.SetIterationTime(ms / 1000);
    return ms;
  });
  if (!state.error_occurred()) state.counters["floor_ms"] = Median(floors);
}
BENCHMARK(BM_WindowFirstFrame)->Arg(0)->Arg(1)->ArgName("warm")->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif

}  // namespace
