/*
 * Feeds reply bodies to ParseAdOffer and checks both outcomes: an accepted offer keeps its fields,
 * and a refused one throws a runtime_error with the path of the field and what was expected there.
 * Faults in the JSON itself are reported at the root path "/". Offer() supplies a valid id and
 * title so that a case can vary just the optional fields.
 */
#include "platform/ads/AdReply.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace engine;

namespace {

// The argument is pasted straight after the title, inside the ad object, so it must be empty or
// begin with a comma.
std::string Offer(const std::string& ad) { return R"({"fill": true, "ad": {"id": "x", "title": "t")" + ad + "}}"; }

TEST(AdReply, AcceptedOffersKeepEveryField) {
  // The ad is a number here, which would be refused in a filled offer; with fill false it is not
  // looked at.
  auto none = ParseAdOffer(R"({"fill": false, "ad": 5})");
  EXPECT_FALSE(none.fill) << "no fill reads nothing more";

  auto full = ParseAdOffer(R"({"fill": true, "ad": {"id": "zarn-2", "title": "بازی تازه", "link": "https://example.org/a",
                                                  "length": 15, "closableAfter": 4.5}})");
  EXPECT_TRUE(full.fill);
  EXPECT_EQ(full.ad.id, "zarn-2");
  EXPECT_EQ(full.ad.title, "بازی تازه");
  EXPECT_EQ(full.ad.link, "https://example.org/a");
  EXPECT_EQ(full.ad.length, 15);
  EXPECT_EQ(full.ad.closableAfter, 4.5);

  // Link, length and closableAfter are optional and come out as an empty text and zeros.
  auto bare = ParseAdOffer(Offer(""));
  EXPECT_EQ(bare.ad.link, "");
  EXPECT_EQ(bare.ad.length, 0);
  EXPECT_EQ(bare.ad.closableAfter, 0);

  // Both ends of the range of seconds are allowed: 60 passes here, while 60.5 and -1 are refused
  // below.
  auto edges = ParseAdOffer(Offer(R"(, "link": "http://127.0.0.1/x", "length": 60, "closableAfter": 0)"));
  EXPECT_EQ(edges.ad.link, "http://127.0.0.1/x");
  EXPECT_EQ(edges.ad.length, 60);
}

TEST(AdReply, RefusedOffersNameTheFieldAndTheFault) {
  struct Case {
    std::string body, error;
  };
  // 1e9 is a readable number outside the range, so its field is named, but 1e400 does not fit a
  // double and fails as JSON. A lone \xff byte is not valid UTF-8 and fails the same way. The
  // 100000 nested brackets are well formed, so the parser must get through that depth without
  // running out of stack and then object only to the type of fill.
  const Case cases[] = {
      {"", "/: not JSON"},
      {"<html>", "/: not JSON"},
      {R"({"fill": true)", "/: not JSON"},
      {"[]", "/fill: expected true or false"},
      {"{}", "/fill: expected true or false"},
      {R"({"fill": 1})", "/fill: expected true or false"},
      {R"({"fill": "false"})", "/fill: expected true or false"},
      {R"({"fill": true})", "/ad: expected an object"},
      {R"({"fill": true, "ad": []})", "/ad: expected an object"},
      {R"({"fill": true, "ad": {"title": "t"}})", "/ad/id: missing"},
      {R"({"fill": true, "ad": {"id": 5, "title": "t"}})", "/ad/id: expected a text"},
      {R"({"fill": true, "ad": {"id": "x"}})", "/ad/title: missing"},
      {R"({"fill": true, "ad": {"id": "x", "title": null}})", "/ad/title: expected a text"},
      {Offer(R"(, "link": 5)"), "/ad/link: expected a text"},
      {Offer(R"(, "link": "file:///etc/passwd")"), "/ad/link: expected an http or https address"},
      {Offer(R"(, "link": "javascript:alert")"), "/ad/link: expected an http or https address"},
      {Offer(R"(, "link": "example.org")"), "/ad/link: expected an http or https address"},
      {Offer(R"(, "length": -1)"), "/ad/length: expected seconds from 0 to 60"},
      {Offer(R"(, "length": 60.5)"), "/ad/length: expected seconds from 0 to 60"},
      {Offer(R"(, "length": "15")"), "/ad/length: expected seconds from 0 to 60"},
      {Offer(R"(, "closableAfter": 1e9)"), "/ad/closableAfter: expected seconds from 0 to 60"},
      {Offer(R"(, "closableAfter": true)"), "/ad/closableAfter: expected seconds from 0 to 60"},
      {"{\"fill\": true, \"ad\": {\"id\": \"\xff\", \"title\": \"t\"}}", "/: not JSON"},
      {Offer(R"(, "length": NaN)"), "/: not JSON"},
      {Offer(R"(, "length": 1e400)"), "/: not JSON"},
      {R"({"fill": )" + std::string(100000, '[') + std::string(100000, ']') + "}", "/fill: expected true or false"},
      {R"({"fill": true, "ad": {"id": "x", "title": )" + std::string(100000, '{') + "}", "/: not JSON"},
  };
  for (const Case& c : cases) {
    try {
      ParseAdOffer(c.body);
      // Reached only when nothing was thrown; without it an accepted body would pass unnoticed.
      ADD_FAILURE() << "accepted: " << c.body;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), "bad reply from the ad service: " + c.error) << c.body;
    }
  }
}

}  // namespace
