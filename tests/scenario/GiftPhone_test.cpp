// The gift phone on the real menu scene against the local gift server: dialling, collecting, coins,
// a reply to a closed window, and the three error messages from real failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ZarnRun.h"
#include "support/GiftServerProcess.h"
#include "gifts/GiftService.h"
#include "gifts/GiftSection.h"
#include "text/PersianChar.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kGiftServer = std::string(ZARN_BINARY_DIR) + "/app/gift-server/gift-server";
const std::string kWindow = "Canvas/GiftsPanel";
const std::string kCard = kWindow + "/Window/Card";

// Returns a reference into `scene`, not a copy: writing through it edits the scene, and it is good
// only as long as `scene` lives.
json& FetchGiftsOf(json& scene) {
  for (json& object : scene["objects"]) {
    if (!object.contains("components")) continue;  // a template's copy with nothing changed
    for (json& component : object["components"])
      if (component["type"] == "FetchGifts") return component;
  }
  // Stops the test with a clear reason if the component is gone from the menu, as there would be
  // nothing to point at the server.
  throw std::runtime_error("the menu scene has no FetchGifts");
}

// A copy of the content whose menu asks `url` for gifts; returns its folder and the gift settings.
std::pair<fs::path, json> AssetsAskingAt(const fs::path& dir, const std::string& url) {
  fs::path assets = dir / "assets";
  fs::copy(fs::path(ZARN_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
  fs::path menu = assets / "scenes" / "Menu.json";
  json scene = json::parse(std::ifstream(menu));
  json& settings = FetchGiftsOf(scene);
  // Changes `scene` itself through the reference, which is why dumping `scene` below writes the
  // new url.
  settings["webserviceUrl"] = url;
  std::ofstream(menu) << scene.dump(1);
  // The settings are copied into the pair here, before `scene` and the reference into it go away.
  return {assets, settings};
}

// Opens the phone at `at`, presses the keys of `code` a tenth of a second apart, then dials.
std::string DialScript(double at, const std::string& code) {
  // For "*12#" at 4 the phone opens at 4.0, the keys go at 4.1, 4.2, 4.3 and 4.4, and Dial at 4.5.
  // Clicks that callers append have to leave time after that for the reply.
  std::string script = std::to_string(at) + " click Canvas/PhoneButton\n";
  for (char c : code) {
    std::string key = c == '*' ? "KeyStar" : c == '#' ? "KeyHash" : std::string("Key") + c;
    script += std::to_string(at += 0.1) + " click Canvas/PhonePanel/Case/" + key + "\n";
  }
  return script + std::to_string(at + 0.1) + " click Canvas/PhonePanel/Case/Dial\n";
}

// Keeps the order of the trace and any repeats, so a caller can compare the whole sequence or take
// the last value shown.
std::vector<std::string> TextsOf(const scenario::Run& run, const std::string& path) {
  std::vector<std::string> values;
  for (auto& e : run.Find("text", {{"path", path}})) values.push_back(e["value"]);
  return values;
}

std::string WriteGifts(const fs::path& dir, const json& gifts) {
  fs::path file = dir / "gifts.json";
  std::ofstream(file) << gifts.dump();
  return file.string();
}

TEST(GiftPhone, CollectsEachGiftAndCoinsRiseByEachCoinGift) {
  auto dir = scenario::TempDir("gifts-collect");
  const json gifts = {{"*12#",
                       {{{"category", -1}, {"item", 250}, {"reason", "هدیهٔ خوش‌آمدگویی\nبه شهر خوش آمدی!"}},
                        {{"category", 2}, {"item", 7}, {"reason", "یک جعبه"}},
                        {{"category", -1}, {"item", 40}, {"reason", "عیدی"}}}}};
  // The server has to be running before the content is prepared: with port 0 its address is not
  // known in advance, and the url goes into the menu file.
  gifttest::GiftServer server(kGiftServer, {"--port", "0", "--gifts", WriteGifts(dir, gifts)});
  auto [assets, settings] = AssetsAskingAt(dir, server.Url("/gift"));
  // Dial falls at 4.5, which leaves a second for the reply before the first collect. There is one
  // collect for each of the three gifts, and the last one closes the window.
  std::string script = DialScript(4, "*12#") + "5.5 click " + kCard + "/CollectButton\n6 click " + kCard +
                       "/CollectButton\n6.5 click " + kCard + "/CollectButton\n";
  auto run = scenario::RunZarn(dir, 7, script, "", assets);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  EXPECT_EQ(TextsOf(run, "Canvas/PhonePanel/Case/Screen/ScreenText").back(), "*12#");
  std::vector<std::string> names, reasons;
  // The expected texts come from the menu's own categories and the game's own formatting, so
  // rewording a category in the scene does not break the test.
  for (auto& gift : gifts["*12#"]) {
    for (auto& category : settings["categories"])
      if (category["categoryIndex"] == gift["category"])
        names.push_back(Quellwind::GiftSection::FormatName(category["textFormat"], gift["item"]));
    reasons.push_back(PersianChar().DisplayPersianText(gift["reason"].get<std::string>()));
  }
  // A gift whose category is not in the menu adds no name, so a gap shows up here and not as a
  // puzzling mismatch of lists below.
  ASSERT_EQ(names.size(), 3u) << "every gift's category has an entry in the menu";
  EXPECT_EQ(TextsOf(run, kCard + "/ItemName"), names);
  EXPECT_EQ(TextsOf(run, kCard + "/Reason"), reasons);
  std::vector<std::string> coins;
  for (auto& e : run.Find("key_set", {{"key", "Coins"}})) coins.push_back(e["value"]);
  // The starting 1000 plus 250 is 1250, and plus 40 is 1290. The middle gift, of category 2, must
  // not write the balance, or a fourth value would appear.
  EXPECT_EQ(coins, (std::vector<std::string>{"1000", "1250", "1290"}));
  EXPECT_EQ(TextsOf(run, "Canvas/Purse/CoinText").back(), "1290");
  EXPECT_EQ(run.Find("log", {{"message", "InFetch 2 7"}}).size(), 1u);
  auto closed = run.Find("hide", {{"path", kWindow}});
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_NEAR(closed[0]["t"].get<double>(), 6.5, 1.0 / 60);
}

TEST(GiftPhone, SlowReplyToAClosedWindowChangesNothingOnScreen) {
  auto dir = scenario::TempDir("gifts-slow");
  const json gifts = {{"*5#", {{{"category", -1}, {"item", 5}, {"reason", "دیر"}}}}};
  gifttest::GiftServer server(kGiftServer, {"--port", "0", "--delay", "1", "--gifts", WriteGifts(dir, gifts)});
  auto [assets, settings] = AssetsAskingAt(dir, server.Url("/gift"));
  // Has to agree with DialScript: three keys from 4.1 to 4.3, then Dial at 4.4.
  const double dialled = 4.4;

  // Left open, the card shows once the reply is in, about a second later.
  auto open = scenario::RunZarn(dir, 8, DialScript(4, "*5#"), "", assets);
  ASSERT_EQ(open.exitCode, 0) << open.output;
  auto shown = open.Find("show", {{"path", kCard}});
  ASSERT_EQ(shown.size(), 1u) << open.output;
  // Half of the one second delay is enough to tell a card that waited for the reply from one shown
  // at once, without depending on exact timing.
  EXPECT_GT(shown[0]["t"].get<double>(), dialled + 0.5);

  // The phone button closes the window while the reply is under way.
  auto closed = scenario::RunZarn(dir, 8, DialScript(4, "*5#") + "4.6 click Canvas/PhoneButton\n", "", assets);
  ASSERT_EQ(closed.exitCode, 0) << closed.output;
  ASSERT_EQ(closed.Find("hide", {{"path", kWindow}}).size(), 1u);
  for (auto& e : closed.trace) {
    // Events up to 4.6 are passed over because dialling and closing rightly change the window;
    // those without a path concern no object on screen.
    if (e["t"].get<double>() <= 4.6 || !e.contains("path")) continue;
    // rfind with position 0 gives 0 just when the path starts with kWindow, so this covers the
    // window and whatever lies under it.
    EXPECT_NE(e["path"].get<std::string>().rfind(kWindow, 0), 0u) << e.dump();
  }
}

TEST(GiftPhone, RealFailuresShowTheirMessages) {
  gifttest::GiftService http;  // answers 404 everywhere but /gift
  // The status is 200, so the transfer itself succeeds and the failure lies in the text of the
  // reply. That is what separates the general message from the server one.
  http.Set("*1#", {200, "done\n-1\nmany\n---\n"});
  struct Case {
    std::string url;
    const char* message;
  };
  // Ordered by how far the request gets: a name that cannot resolve, as .invalid is reserved, then
  // a port nobody listens on, a 404, and an unreadable reply. The message is given as a settings
  // key, so the wording is taken from the menu.
  const Case cases[] = {
      {"http://gifts.zarn.invalid/gift", "noInternetErrorMessage"},
      {"http://127.0.0.1:" + std::to_string(gifttest::ClosedLoopbackPort()) + "/gift",
       "serverNotAvailableErrorMessage"},
      {http.Url("/missing"), "serverNotAvailableErrorMessage"},
      {http.Url("/gift"), "generalErrorMessage"},  // a reply the game cannot read
  };
  for (const Case& c : cases) {
    auto dir = scenario::TempDir("gifts-fail");
    auto [assets, settings] = AssetsAskingAt(dir, c.url);
    auto run = scenario::RunZarn(dir, 6, DialScript(4, "*1#"), "", assets);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The list must hold exactly one text, so showing a different error first and then correcting
    // it would fail.
    EXPECT_EQ(TextsOf(run, kWindow + "/Window/Error/ErrorText"),
              (std::vector<std::string>{settings[c.message].get<std::string>()}))
        << c.url;
    EXPECT_EQ(run.Find("show", {{"path", kWindow + "/Window/Error"}}).size(), 1u) << c.url;
    EXPECT_EQ(run.Find("show", {{"path", kWindow + "/Window/CloseButton"}}).size(), 1u) << c.url;
  }
}

}  // namespace
