// zarn: the game in a window, or headless on a deterministic clock for tests and demos.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>

#include <CLI/CLI.hpp>

#include "GameClasses.h"
#include "autoplay/AutoPlayer.h"
#include "content/GameContentCheck.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/EngineClasses.h"
#include "platform/host/GameHost.h"
#include "platform/host/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#ifdef ZARN_HAVE_SDL
#include "platform/host/Application.h"
#include "platform/host/EventShots.h"
#include "platform/host/ScriptPlayer.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlFiles.h"
// On a phone SDL's Java side starts the game through SDL_main; this renames main there (and nowhere else).
#include <SDL2/SDL_main.h>
#endif

namespace {

// Far beyond any story's length, so a run that neither ends nor stalls still stops.
constexpr double kLongest = 6 * 3600;

struct Options {
  bool headless = false, gles = false, unpaced = false, check = false, autoplay = false;
  double until = 0;
  std::filesystem::path script, trace, dataDir, assets, screenshot;
  double at = 0;
  std::vector<std::pair<std::string, std::string>> shotsOn;  // (when, file)
  int64_t seed = -1;
};

engine::HostOptions HostOptionsOf(const Options& o) {
  engine::HostOptions ho{o.assets, o.dataDir, o.trace, std::nullopt};
  if (o.seed >= 0) ho.seed = static_cast<uint64_t>(o.seed);
  return ho;
}

std::vector<engine::ScriptLine> LoadScript(const Options& o) {
  // A malformed script stops the run before it starts.
  return o.script.empty() ? std::vector<engine::ScriptLine>{} : engine::InputScript::Load(o.script);
}

// Content beside the executable, so the game finds it from any working directory.
std::filesystem::path ExecutableAssets() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path("assets") : exe.parent_path() / "assets";
}

// The autoplayer's run: from the data folder's state to the ending and the menu, or the reason it stopped.
int Autoplay(engine::GameHost& host, engine::HeadlessRunner& runner, double until) {
  AutoPlayer player(host.world);
  runner.SetDriver([&player] { return player.Decide(); });
  host.Boot();
  // Start-up has a figure of its own; this clock times the story's own work.
  const auto start = std::chrono::steady_clock::now();
  runner.RunUntil(until > 0 ? until : kLongest);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double game = engine::Time::unscaledTime();
  if (!player.Outcome()) {
    std::cout << "autoplay: the ending did not play within " << game << " s of game time\n";
    return 1;
  }
  if (!player.Outcome()->empty()) {
    std::cout << "autoplay: " << *player.Outcome() << "\n";
    return 1;
  }
  std::printf("autoplay: the ending played and the menu is back after %.1f s of game time (%.3f s wall time after start-up)\n", game, wall);
  return 0;
}

int RunHeadless(Options o) {
  if (o.assets.empty()) o.assets = ExecutableAssets();
  auto script = LoadScript(o);
  engine::GameHost host(HostOptionsOf(o), InstallGame);
  engine::HeadlessRunner runner(host, std::move(script));
  if (o.autoplay) return Autoplay(host, runner, o.until);
  host.Boot();
  runner.RunUntil(o.until);
  return 0;
}

// Every content fault at once, warnings too; a fault that would stop a boot makes the exit status 1.
int RunCheck(Options o) {
  if (o.assets.empty()) o.assets = ExecutableAssets();
  engine::Log::SetEchoToStderr(false);
  engine::World world;
  engine::RegisterEngineClasses();
  InstallGame(world);
  auto report = engine::ContentCheck::Run(o.assets, GameContentCheck::Run);
  for (const auto& line : report.errors) std::cout << "error: " << line << "\n";
  for (const auto& line : report.warnings) std::cout << "warning: " << line << "\n";
  std::cout << "zarn --check: " << report.errors.size() << " errors, " << report.warnings.size() << " warnings\n";
  return report.errors.empty() ? 0 : 1;
}

#ifdef ZARN_HAVE_SDL
bool HaveDisplay() {
#ifdef __ANDROID__
  return true;
#else
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
#endif
}

bool Shoot(engine::sdl::SdlApp& app, const std::filesystem::path& png) {
  std::string error;
  if (app.Screenshot(png, &error)) return true;
  std::cerr << "zarn: screenshot failed: " << error << "\n";
  return false;
}

// Each picture when its trace event first happens (and its delay has passed), or the one at --at.
int Screenshots(const Options& o, engine::sdl::SdlApp& app, engine::GameHost& host) {
  // The deterministic clock of the headless runner; only the pictures are drawn.
  engine::HeadlessRunner runner(host, LoadScript(o));
  AutoPlayer player(host.world);
  if (o.autoplay) runner.SetDriver([&player] { return player.Decide(); });
  if (o.shotsOn.empty()) {
    host.Boot();
    runner.RunUntil(o.at);
    return Shoot(app, o.screenshot) ? 0 : 1;
  }
  std::vector<engine::EventShots::Shot> list;
  for (const auto& [when, file] : o.shotsOn) list.push_back(engine::EventShots::Parse(when, file));
  engine::EventShots shots(std::move(list));
  host.Boot();
  const double until = o.until > 0 ? o.until : kLongest;
  while (!shots.AllTaken() && !engine::Application::quitRequested() && engine::Time::unscaledTime() < until) {
    runner.StepFrame();
    for (const auto& png : shots.Due())
      if (!Shoot(app, png)) return 1;
  }
  if (o.autoplay && player.Outcome() && !player.Outcome()->empty()) std::cerr << "autoplay: " << *player.Outcome() << "\n";
  for (const auto& when : shots.Pending()) std::cerr << "zarn: no screenshot on \"" << when << "\": it did not happen\n";
  return shots.AllTaken() ? 0 : 1;
}

int CannotOpen(const std::string& error) {
  std::cerr << "zarn: cannot open a window (" << error << "); run with --headless\n";
  return 2;
}

// The game on the real clock until it quits or the window closes; it returns with the store flushed and closed.
int Play(const Options& o, engine::sdl::SdlApp& app, const engine::sdl::WindowOptions& wo) {
  engine::GameHost host(HostOptionsOf(o), InstallGame);
  // A script plays on the real clock, so a demo plays itself on screen.
  engine::ScriptPlayer script(host, LoadScript(o));
  // Away from the screen nothing is stepped (game time and sounds stand); the store is flushed first, since
  // a phone may end a process in the background without telling it.
  app.SetLifecycle({[&] { host.settings->Save(); }, {}});
  // The content check and the first scene's load need no window, so they run while it and its GL context open;
  // this thread touches nothing of the game until the boot is done.
  auto booted = std::async(std::launch::async, [&host] { host.Boot(); });
  std::string error;
  bool opened = app.Open(wo, &error);
  booted.wait();
  if (!opened) return CannotOpen(error);
  booted.get();
  app.Run([&](float dt) {
    host.Step(dt);
    if (o.until > 0 && engine::Time::unscaledTime() >= o.until) engine::Application::Quit();
  });
  return 0;
}

int RunWindow(Options o) {
  bool shot = !o.screenshot.empty() || !o.shotsOn.empty();
  if (!HaveDisplay()) {
    if (!shot) {
      std::cerr << "zarn: no display found; run with --headless\n";
      return 2;
    }
    // A screenshot needs no screen: draw into an offscreen context.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  }
  if (o.assets.empty()) o.assets = engine::sdl::SdlFiles::DefaultAssets();
  if (o.dataDir.empty()) o.dataDir = engine::sdl::SdlFiles::PreferencePath();
  engine::sdl::SdlApp app;
  engine::sdl::WindowOptions wo;
  wo.hidden = shot;
  wo.vsync = !shot;
  wo.gles = o.gles;
  wo.paced = !o.unpaced;
  wo.assetsDir = o.assets;
  if (shot) {
    std::string error;
    if (!app.Open(wo, &error)) return CannotOpen(error);
    engine::GameHost host(HostOptionsOf(o), InstallGame);
    return Screenshots(o, app, host);
  }
  int status = Play(o, app, wo);
#ifndef __ANDROID__
  // All that saves is done. What is left, giving back the window, the sound device and the drivers, the system
  // does at exit anyway, while closing the sound device alone would wait out up to three of its buffers.
  std::fflush(nullptr);
  std::_Exit(status);
#endif
  return status;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Zarn: a story-driven adventure in a small town"};
  Options o;
  app.add_flag("--headless", o.headless, "Run without a window on a deterministic clock");
  app.add_flag("--check", o.check, "Check every scene, template and data asset and the story's order; report every fault and exit");
  app.add_flag("--autoplay", o.autoplay, "Headless or screenshots: play the story from the data folder's state to the ending");
  app.add_flag("--gles", o.gles, "Draw through OpenGL ES 3.0 (as on a phone) instead of desktop OpenGL 3.3");
  app.add_flag("--unpaced", o.unpaced, "Window: draw frames as fast as the swap allows, not at the display's refresh");
  app.add_option("--until", o.until, "Stop after this many seconds (unscaled game time)")->check(CLI::NonNegativeNumber);
  app.add_option("--script", o.script, "Timed inputs, one per line (headless, screenshots and the window)")->check(CLI::ExistingFile);
  app.add_option("--trace", o.trace, "Write engine events as JSON lines to this file");
  app.add_option("--data-dir", o.dataDir, "Where the saved settings live");
  app.add_option("--seed", o.seed, "Seed of the random numbers")->check(CLI::NonNegativeNumber);
  app.add_option("--assets", o.assets, "The content folder")->check(CLI::ExistingDirectory);
  app.add_option("--screenshot", o.screenshot, "Draw the frame at --at seconds into this PNG and exit");
  auto* at = app.add_option("--at", o.at, "Game time of the screenshot")->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot-on", o.shotsOn,
                 "WHEN FILE: draw the frame into FILE when the trace event WHEN (\"EVENT [FIELD=VALUE]... [+SECONDS]\") "
                 "first happens, SECONDS later; repeatable, with --autoplay too")
      ->excludes(at);
  CLI11_PARSE(app, argc, argv);

  try {
    if (o.check) return RunCheck(o);
    if (o.headless) return RunHeadless(o);
#ifdef ZARN_HAVE_SDL
    return RunWindow(o);
#else
    std::cerr << "zarn: this build has no window; run with --headless\n";
    return 2;
#endif
  } catch (const std::exception& e) {
    std::cerr << "zarn: " << e.what() << "\n";
    return 1;
  }
}
