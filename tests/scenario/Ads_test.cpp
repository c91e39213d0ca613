// Rewarded ads in the real town through the CLI against the local ad server: watched to the end, closed
// early, and with no service at all, where the errors come at the network's growing pace and the game goes on.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ZarnRun.h"
#include "support/GiftServerProcess.h"
#include "support/Loopback.h"

namespace fs = std::filesystem;

namespace {

using scenario::AssetsAsking;
using scenario::kAdServer;

std::vector<double> ErrorTimes(const std::vector<nlohmann::json>& trace) {
  std::vector<double> times;
  for (auto& e : trace)
    if (e.value("ev", "") == "ad" && e.value("placement", "") == "Rewarded_Android" && e.value("event", "") == "error")
      times.push_back(e["t"]);
  return times;
}

std::vector<std::string> AdEvents(const scenario::Run& run) {
  std::vector<std::string> events;
  for (auto& e : run.Find("ad", {{"placement", "Rewarded_Android"}})) events.push_back(e["event"]);
  return events;
}

TEST(Ads, ARewardedAdWatchedToTheEndIsEarnedAndOneClosedEarlyIsNot) {
  auto dir = scenario::TempDir("ads-rewarded");
  gifttest::GiftServer server(kAdServer, {"--port", "0", "--catalog", ZARN_SOURCE_DIR "/assets/ads/catalog.json"});
  auto assets = AssetsAsking(dir, server.Url(""));
  for (double closeAt : {25.0, 12.0}) {
    auto run = scenario::RunZarn(dir, 27, "4 click Canvas/PlayButton\n9 click Canvas/Hud/AdsButton\n" +
                                              std::to_string(closeAt) + " click AdOverlay/Close\n", "", assets);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(AdEvents(run), (std::vector<std::string>{"rewarded_loaded", "rewarded_shown", "rewarded_closed",
                                                       "rewarded_loaded"}));
    auto closed = run.Find("ad", {{"event", "rewarded_closed"}});
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]["earned"], closeAt > 24) << closeAt;
    EXPECT_NEAR(closed[0]["t"].get<double>(), closeAt, 0.05);
    EXPECT_EQ(run.Find("log", {{"message", "GiveReward"}}).size(), closeAt > 24 ? 1u : 0u);
    // No discount was pending: the coins stay as they were.
    EXPECT_EQ(run.Find("key_set", {{"key", "Coins"}}).size(), 1u) << "only the first grant";
    fs::remove_all(dir / "data");
  }
}

TEST(Ads, WithNoServiceTheErrorsComeAtTheGrowingPaceAndTheGameGoesOn) {
  auto dir = scenario::TempDir("ads-down");
  auto assets = AssetsAsking(dir, "http://127.0.0.1:" + std::to_string(support::ClosedLoopbackPort()));
  auto run = scenario::RunZarn(dir, 40, "4 click Canvas/PlayButton\n20 click Canvas/Hud/AdsButton\n30 click Canvas/PauseButton\n",
                               "", assets);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<double> times;
  for (auto& e : run.Find("ad", {{"placement", "Rewarded_Android"}, {"event", "error"}})) times.push_back(e["t"]);
  ASSERT_EQ(times.size(), 4u) << run.output;
  // "Gameplay" starts at about 6.5 s; then 2, 4, 8 and 16 seconds between reports.
  EXPECT_NEAR(times[0], 6.5 + 2, 0.2);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 2 << i, 0.2) << i;
  EXPECT_EQ(run.Find("log", {{"message", "NO ADS !!!"}}).size(), 1u);
  EXPECT_EQ(run.Find("show", {{"path", "Canvas/PausePanel"}}).size(), 1u) << "the game goes on";
}

// The headless clock outruns the wall clock, so the game is held (SIGSTOP) from its first error report until
// the service answers on the port it asks, and then let go. The game is seen late when the machine is busy,
// after a few more reports; the run is long enough for the report after a minute's delay.
TEST(Ads, AnAdArrivesOnceTheServiceIsBack) {
  auto dir = scenario::TempDir("ads-back");
  const std::string port = std::to_string(support::ClosedLoopbackPort());
  auto assets = AssetsAsking(dir, "http://127.0.0.1:" + port);
  std::string cmd = "exec " + scenario::ZarnCommand(dir, 100, "4 click Canvas/PlayButton\n25 click Canvas/PauseButton\n", "", assets) + " >" +
                    (dir / "output.txt").string() + " 2>&1";
  std::vector<char*> argv{const_cast<char*>("sh"), const_cast<char*>("-c"), cmd.data(), nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ), 0);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (ErrorTimes(scenario::ReadTrace(dir)).empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  kill(pid, SIGSTOP);
  const size_t errorsWhileDown = ErrorTimes(scenario::ReadTrace(dir)).size();
  ASSERT_GE(errorsWhileDown, 1u);
  gifttest::GiftServer server(kAdServer, {"--port", port, "--catalog", ZARN_SOURCE_DIR "/assets/ads/catalog.json"});
  server.Url("");
  kill(pid, SIGCONT);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << std::ifstream(dir / "output.txt").rdbuf();

  scenario::Run run;
  run.trace = scenario::ReadTrace(dir);
  auto times = ErrorTimes(run.trace);
  // The load under way when the game was held may have failed already; none fails after that.
  ASSERT_GE(times.size(), errorsWhileDown);
  ASSERT_LE(times.size(), errorsWhileDown + 1);
  EXPECT_NEAR(times[0], 6.5 + 2, 0.2);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 2 << i, 0.2) << i;
  auto loaded = run.Find("ad", {{"placement", "Rewarded_Android"}, {"event", "rewarded_loaded"}});
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_GT(loaded[0]["t"].get<double>(), times.back());
  EXPECT_LT(loaded[0]["t"].get<double>(), times.back() + 1) << "asked again at once";
  EXPECT_EQ(run.Find("show", {{"path", "Canvas/PausePanel"}}).size(), 1u) << "the game goes on";
}

}  // namespace
