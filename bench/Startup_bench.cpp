// Start-up and memory of the real executable, each beside its floor, as whole processes (spawned, waited for):
// - the headless game from exec to its first frame (and exit) beside an empty program linked with the same
//   libraries;
// - the window from exec to its first frame on screen beside a bare SDL + GL program that draws one frame, with
//   the shader cache disabled (cold) and primed (warm);
// - the peak resident memory of a headless run into the town.
// Each figure is the median of its runs ("median_ms", "peak_rss_mb").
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
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::filesystem::path kBuild = ZARN_BINARY_DIR;
const std::filesystem::path kAssets = std::filesystem::path(ZARN_SOURCE_DIR) / "assets";
const std::filesystem::path kScratch = std::filesystem::temp_directory_path() / "zarn-bench-startup";

struct Exit {
  double ms = 0;
  double peakRssMb = 0;
};

// Runs the program to its end; throws when it cannot start or does not succeed.
Exit Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  auto t0 = std::chrono::steady_clock::now();
  // The game's log would otherwise interleave with the benchmark's report.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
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
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " failed");
  return e;
}

// Times one run per iteration and reports the median.
void TimeRuns(benchmark::State& state, const std::vector<std::string>& args) {
  std::vector<double> ms;
  try {
    Run(args);  // the files it reads are in the page cache for every timed run
    for (auto _ : state) {
      ms.push_back(Run(args).ms);
      state.SetIterationTime(ms.back() / 1000);
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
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
  std::vector<double> mb;
  for (auto _ : state) {
    try {
      mb.push_back(Run(args).peakRssMb);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
  }
  std::nth_element(mb.begin(), mb.begin() + mb.size() / 2, mb.end());
  state.counters["peak_rss_mb"] = mb[mb.size() / 2];
}
BENCHMARK(BM_HeadlessTownPeakRss)->Iterations(3)->Unit(benchmark::kMillisecond);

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

void BM_WindowFirstFrame(benchmark::State& state) {
  WindowEnvironment(state);
  auto args = Game("window");
  args.insert(args.end(), {"--unpaced", "--script", QuitScript()});
  TimeRuns(state, args);
}
BENCHMARK(BM_WindowFirstFrame)->Arg(0)->Arg(1)->ArgName("warm")->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareWindowFirstFrame(benchmark::State& state) {
  WindowEnvironment(state);
  TimeRuns(state, {(kBuild / "bench/bare-window").string()});
}
BENCHMARK(BM_BareWindowFirstFrame)->Arg(0)->Arg(1)->ArgName("warm")->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif

}  // namespace
