// The local ad server as the game meets it: fill for known placements, no fill for others, an unknown app
// refused, and the test switches: failing and running out of fill.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/web/WebClient.h"
#include "support/GiftServerProcess.h"
#include "support/SlowClients.h"

using namespace std::chrono_literals;

namespace {

const std::string kServer = std::string(ZARN_BINARY_DIR) + "/app/ad-server/ad-server";
const std::string kCatalog = std::string(ZARN_SOURCE_DIR) + "/assets/ads/catalog.json";

// Any local service that prints "listening on" first.
using ServerProcess = gifttest::GiftServer;

// The request advances only while the client is polled, so this loop drives it by hand, sleeping a
// millisecond between polls. After ten seconds it gives up and hands the request back unfinished,
// which keeps a silent server from hanging the test run.
std::shared_ptr<engine::WebRequest> Post(engine::WebClient& client, const std::string& url,
                                         const std::vector<std::pair<std::string, std::string>>& fields) {
  auto request = client.PostForm(url, fields);
  for (auto deadline = std::chrono::steady_clock::now() + 10s; !request->IsDone() && std::chrono::steady_clock::now() < deadline;) {
    client.Poll();
    std::this_thread::sleep_for(1ms);
  }
  return request;
}

// Folds reply and failure into one string, the error taking precedence, so a test can compare a
// JSON body or an HTTP status line in the same way.
std::string Ask(engine::WebClient& c, const std::string& base, const std::string& placement, const std::string& kind,
                const std::string& app = "zarn-android") {
  auto r = Post(c, base + "/ad", {{"app", app}, {"placement", placement}, {"kind", kind}});
  return r->Error().empty() ? r->Text() : r->Error();
}

TEST(AdServer, ServesKnownPlacementsInTurnAndNoFillForOthers) {
  // Port 0 lets the system pick a free port, so the address must be asked of the running server.
  ServerProcess server(kServer, {"--port", "0", "--catalog", kCatalog});
  std::string base = server.Url("");
  engine::WebClient client;
  auto first = nlohmann::json::parse(Ask(client, base, "Rewarded_Android", "rewarded"));
  auto second = nlohmann::json::parse(Ask(client, base, "Interstitial_Android", "interstitial"));
  EXPECT_TRUE(first["fill"]);
  EXPECT_EQ(first["ad"]["length"], 15);
  EXPECT_EQ(second["ad"]["closableAfter"], 5);
  // The turn is expected to pass on between placements too: two requests in a row bring different
  // creatives.
  EXPECT_NE(first["ad"]["id"], second["ad"]["id"]);
  auto picture = Post(client, base + "/creative", {{"app", "zarn-android"}, {"id", first["ad"]["id"]}});
  ASSERT_EQ(picture->Error(), "");
  // With a start position of 0, rfind can match only at the very beginning, which makes this a
  // prefix test for the PNG signature.
  EXPECT_EQ(picture->Text().rfind("\x89PNG", 0), 0u);
  EXPECT_EQ(Ask(client, base, "Rewarded_Android", "interstitial"), R"({"fill":false})") << "a placement is of one kind";
  EXPECT_EQ(Ask(client, base, "Banner", "rewarded"), R"({"fill":false})");
  // An unknown app gets an HTTP error, unlike an unknown placement, which gets a normal reply
  // without fill.
  EXPECT_EQ(Ask(client, base, "Rewarded_Android", "rewarded", "someone-else"), "HTTP/1.1 403 Forbidden");
}

TEST(AdServer, FailsOrRunsOutOfFillWhenTold) {
  engine::WebClient client;
  ServerProcess failing(kServer, {"--port", "0", "--catalog", kCatalog, "--fail"});
  EXPECT_EQ(Ask(client, failing.Url(""), "Rewarded_Android", "rewarded"), "HTTP/1.1 503 Service Unavailable");
  // A fill of 1 allows a single ad: the first request below is served, the second gets no fill.
  ServerProcess scarce(kServer, {"--port", "0", "--catalog", kCatalog, "--fill", "1"});
  std::string base = scarce.Url("");
  EXPECT_NE(Ask(client, base, "Rewarded_Android", "rewarded"), R"({"fill":false})");
  EXPECT_EQ(Ask(client, base, "Rewarded_Android", "rewarded"), R"({"fill":false})");
}

TEST(AdServer, ABadCatalogStopsItWithThePathOfTheFault) {
  std::string bad = std::string(ZARN_BINARY_DIR) + "/bad-catalog.json";
  // The temporary stream closes at the end of this statement, so the catalog is fully on disk
  // before the server starts to read it.
  std::ofstream(bad) << R"({"apps": {}, "creatives": [{"id": "a", "title": "t", "picture": "missing.png"}]})";
  ServerProcess server(kServer, {"--port", "0", "--catalog", bad});
  auto [code, err] = server.Finish();
  EXPECT_EQ(code, 1);
  // The fault is located by its path inside the JSON: element 0 of creatives, field picture.
  EXPECT_NE(err.find("/creatives/0/picture: cannot open"), std::string::npos) << err;
}

TEST(AdServer, SlowClientsLeaveARealRequestAnswered) {
  ServerProcess server(kServer, {"--port", "0", "--catalog", kCatalog});
  servicetest::ExpectAnsweredDespiteSlowClients(
      server.Url("/ad"), {{"app", "zarn-android"}, {"placement", "Rewarded_Android"}, {"kind", "rewarded"}}, 64);
}

}  // namespace
