// The real game in a live window (OpenGL ES on SDL's offscreen driver): a script plays on the real clock as it
// does headless, and the content is found beside the executable from any working directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scenario/ZarnRun.h"

TEST(LiveWindow, ScriptPlaysOnTheRealClockWithoutAnAssetsFolderGiven) {
  auto dir = scenario::TempDir("live-window");
  std::ofstream(dir / "script.txt") << "4.0 click Canvas/PlayButton\n";
  // The GL driver keeps allocations for the life of the process; under the sanitizers they are not ours.
  std::string cmd = "cd " + dir.string() + " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                    std::string(ZARN_BINARY_DIR) + "/app/zarn/zarn --gles --until 7 --script script.txt" +
                    " --trace trace.jsonl --data-dir data > out.log 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << std::ifstream(dir / "out.log").rdbuf();
  scenario::Run run;
  std::ifstream in(dir / "trace.jsonl");
  for (std::string line; std::getline(in, line);) run.trace.push_back(nlohmann::json::parse(line));
  auto clicks = run.Find("click", {{"path", "Canvas/PlayButton"}});
  auto town = run.Find("scene_load", {{"scene", "Gameplay"}});
  ASSERT_EQ(clicks.size(), 1u);
  ASSERT_EQ(town.size(), 1u);
  // Within a few frames: a frame of the dressed town in the software renderer of a busy machine takes up to a
  // tenth of a second.
  EXPECT_NEAR(clicks[0]["t"].get<double>(), 4.0, 0.25);
  EXPECT_NEAR(town[0]["t"].get<double>(), 6.5, 0.25);
  // Real frames at the display's pace, not the thousands an unpaced offscreen loop would draw.
  EXPECT_LT(town[0]["frame"].get<int>(), 6.6 * 60);
}
