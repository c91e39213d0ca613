// zarn: the game in a window, or headless on a deterministic clock for tests and demos.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "GameClasses.h"
#include "platform/GameHost.h"
#include "platform/HeadlessRunner.h"
#include "platform/Log.h"

namespace {

struct Options {
  bool headless = false;
  double until = 0;
  std::filesystem::path script, trace, dataDir, assets = "assets";
  int64_t seed = -1;
};

int RunHeadless(const Options& o) {
  // A malformed script stops the run before it starts.
  std::vector<engine::ScriptLine> script;
  if (!o.script.empty()) script = engine::InputScript::Load(o.script);
  engine::HostOptions ho{o.assets, o.dataDir, o.trace, std::nullopt};
  if (o.seed >= 0) ho.seed = static_cast<uint64_t>(o.seed);
  RegisterGameClasses();
  engine::GameHost host(ho);
  SetGameStartOrder(host.world);
  engine::HeadlessRunner runner(host, std::move(script));
  host.Boot();
  runner.RunUntil(o.until);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Zarn: a story-driven adventure in a small town"};
  Options o;
  app.add_flag("--headless", o.headless, "Run without a window on a deterministic clock");
  app.add_option("--until", o.until, "Headless: stop after this many game seconds")->check(CLI::NonNegativeNumber);
  app.add_option("--script", o.script, "Headless: timed inputs, one per line")->check(CLI::ExistingFile);
  app.add_option("--trace", o.trace, "Write engine events as JSON lines to this file");
  app.add_option("--data-dir", o.dataDir, "Where the saved settings live");
  app.add_option("--seed", o.seed, "Seed of the random numbers")->check(CLI::NonNegativeNumber);
  app.add_option("--assets", o.assets, "The content folder")->check(CLI::ExistingDirectory);
  CLI11_PARSE(app, argc, argv);

  try {
    if (!o.headless) {
      std::cerr << "zarn: no window backend in this build; run with --headless\n";
      return 2;
    }
    return RunHeadless(o);
  } catch (const std::exception& e) {
    std::cerr << "zarn: " << e.what() << "\n";
    return 1;
  }
}
