/*
 * Starts the gift server as a child process with a gift file, posts form fields to it and checks
 * the replies, either parsed by ParseGiftReply or as raw text. Port 0 leaves the choice of port to
 * the system, so a test takes the address from Url() before it posts. The test of bad gift files
 * calls Finish() instead and expects the process to end by itself. The last two tests keep many
 * slow connections open around one real request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/GiftServerProcess.h"
#include "support/SlowClients.h"
#include "gifts/GiftReply.h"
#include "platform/web/WebClient.h"

using namespace std::chrono_literals;

namespace {

struct GiftServer : gifttest::GiftServer {
  explicit GiftServer(std::vector<std::string> args) : gifttest::GiftServer(GIFT_SERVER, std::move(args)) {}
};

// The request advances only while Poll() is called, so this loop drives it. After 10 s it is
// returned even if unfinished, so a silent server cannot hang the test.
std::shared_ptr<engine::WebRequest> Post(engine::WebClient& client, const std::string& url,
                                         const std::vector<std::pair<std::string, std::string>>& fields) {
  auto request = client.PostForm(url, fields);
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
    client.Poll();
    std::this_thread::sleep_for(1ms);
  }
  return request;
}

// The temporary stream is closed at the end of its statement, so the text is on disk before a
// server is started with the path. Binary mode keeps line feeds as they are.
std::string WriteFile(const std::string& name, const std::string& text) {
  std::string path = std::string(ZARN_BINARY_DIR) + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

}  // namespace

TEST(GiftServer, AnswersCodesFromTheSampleFile) {
  GiftServer server({"--port", "0", "--gifts", ZARN_SOURCE_DIR "/assets/gifts/gifts.json"});
  std::string url = server.Url();
  engine::WebClient client;

  auto known = Post(client, url, {{"email", "*1404#"}});
  ASSERT_EQ(known->Error(), "");
  Quellwind::GiftReply reply = Quellwind::ParseGiftReply(known->Text());
  ASSERT_EQ(reply.kind, Quellwind::GiftReply::Kind::List) << known->Text();
  EXPECT_EQ(reply.gifts[1].CategoryID, -1);
  EXPECT_EQ(reply.gifts[1].ItemID, 500);
  // Slot 2 full and slot 3 not full put the end of the sample's list after three gifts.
  EXPECT_TRUE(reply.gifts[2].isFull);
  EXPECT_FALSE(reply.gifts[3].isFull);

  // A code without gifts is still a successful HTTP reply; only its status line differs. "1404"
  // shows that the * and # belong to the code.
  for (const char* code : {"*0#", "*9999#", "1404"}) {
    auto other = Post(client, url, {{"email", code}});
    ASSERT_EQ(other->Error(), "") << code;
    EXPECT_EQ(Quellwind::ParseGiftReply(other->Text()).kind, Quellwind::GiftReply::Kind::NoList) << code;
  }
  // A post without the "email" field is refused as a bad request, unlike an unknown code.
  EXPECT_EQ(Post(client, url, {{"code", "*1404#"}})->Error(), "HTTP/1.1 400 Bad Request");
}

TEST(GiftServer, RendersReasonsAsLinesAndKeepsCodesExact) {
  std::string path = WriteFile("gift-server-lines.json", R"({"*1 & 2#": [{"category": 3, "item": -4,
      "reason": "first\nsecond"}, {"category": -1, "item": 9}]})");
  GiftServer server({"--port", "0", "--gifts", path});
  std::string url = server.Url();
  engine::WebClient client;
  // The space and the & must survive form encoding; an unescaped & would end the field after "*1
  // ".
  auto request = Post(client, url, {{"email", "*1 & 2#"}});
  // The second gift has no reason, so its terminator follows the item line directly.
  EXPECT_EQ(request->Text(), "done\n3\n-4\nfirst\nsecond\n---\n-1\n9\n---\n") << request->Error();
}

TEST(GiftServer, BadGiftFileNamesFileAndPath) {
  struct Case {
    std::string json;
    std::string error;
  };
  const Case cases[] = {
      {"{\"*1#\": [", ": parse error at line 1"},
      {"[1]", ": /: expected an object"},
      {R"({"*1#": 5})", ": /*1#: expected a list"},
      {R"({"*1#": [{"category": -1}]})", ": /*1#/0: missing \"item\""},
      {R"({"*1#": [{"category": -1, "item": 1}, {"category": "x", "item": 1}]})", ": /*1#/1/category: expected a 32"},
      {R"({"*1#": [{"category": 1, "item": 2147483648}]})", ": /*1#/0/item: expected a 32"},
      {R"({"*1#": [{"category": 1, "item": 2, "reasons": ""}]})", ": /*1#/0/reasons: unknown field"},
      {R"({"*1#": [{"category": 1, "item": 2, "reason": "a\n---b"}]})", ": /*1#/0/reason: a line may not"},
      {R"({"*1#": "two\nlines"})", ": /*1#: a status must be one line"},
  };
  for (const auto& c : cases) {
    std::string path = WriteFile("gift-server-bad.json", c.json);
    GiftServer server({"--port", "0", "--gifts", path});
    auto [status, err] = server.Finish();
    EXPECT_EQ(status, 1) << c.json;
    // The file name must stand directly before the JSON path, so both are searched for as one
    // string.
    EXPECT_NE(err.find(path + c.error), std::string::npos) << c.json << " -> " << err;
  }
}

TEST(GiftServer, SlowClientsLeaveARealRequestAnswered) {
  GiftServer server({"--port", "0", "--gifts", ZARN_SOURCE_DIR "/assets/gifts/gifts.json"});
  servicetest::ExpectAnsweredDespiteSlowClients(server.Url(), {{"email", "*1404#"}}, 64);
}

TEST(GiftServer, NewcomersNeverCutOffARequestBeingAnswered) {
  GiftServer server({"--port", "0", "--gifts", ZARN_SOURCE_DIR "/assets/gifts/gifts.json", "--delay", "0.5"});
  std::string url = server.Url();
  engine::WebClient client;
  auto request = client.PostForm(url, {{"email", "*1404#"}});
  // Polling for 100 ms gets the request to the server before the crowd arrives, and still leaves
  // most of its 0.5 s delay to run.
  for (auto until = std::chrono::steady_clock::now() + 100ms; std::chrono::steady_clock::now() < until;) {
    client.Poll();
    std::this_thread::sleep_for(1ms);
  }
  servicetest::SlowClients slow(url, 200);  // each a newcomer while the request above waits out its delay
  auto until = std::chrono::steady_clock::now() + 5s;
  while (!request->IsDone() && std::chrono::steady_clock::now() < until) {
    client.Wait(5ms);
    client.Poll();
  }
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(Quellwind::ParseGiftReply(request->Text()).kind, Quellwind::GiftReply::Kind::List);
}
