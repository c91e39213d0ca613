#include "gifts/GiftReply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quellwind::GiftReply;
using Quellwind::ParseGiftReply;
using Kind = GiftReply::Kind;

namespace {

struct Gift {
  int category;
  int item;
  std::string reason;
};

std::string Repeat(const std::string& gift, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += gift;
  return out;
}

void ExpectGifts(const GiftReply& reply, const std::vector<Gift>& want, const std::string& body) {
  for (std::size_t i = 0; i < reply.gifts.size(); ++i) {
    const auto& slot = reply.gifts[i];
    if (i >= want.size()) {
      EXPECT_FALSE(slot.isFull) << "slot " << i << " of: " << body;
      continue;
    }
    EXPECT_TRUE(slot.isFull) << "slot " << i << " of: " << body;
    EXPECT_EQ(slot.CategoryID, want[i].category) << "slot " << i << " of: " << body;
    EXPECT_EQ(slot.ItemID, want[i].item) << "slot " << i << " of: " << body;
    EXPECT_EQ(slot.Reason, want[i].reason) << "slot " << i << " of: " << body;
  }
}

}  // namespace

TEST(ParseGiftReply, ReadsStatusGiftsAndReasons) {
  struct Case {
    std::string body;
    Kind kind;
    std::vector<Gift> gifts;
  };
  const std::string eleven = "done\n" + Repeat("-1\n5\nr\n---\n", 11);
  const std::vector<Gift> tenGifts(10, Gift{-1, 5, "r"});
  const Case cases[] = {
      {"done\n-1\n500\nfirst line\nsecond line\n---\n", Kind::List, {{-1, 500, "first line\nsecond line"}}},
      {"DONE\n-1\n1\n---", Kind::List, {{-1, 1, ""}}},
      {"  Done!  \n3\n4\nx\n---\n", Kind::List, {{3, 4, "x"}}},
      {"\tdone and more words\n3\n4\n---\n", Kind::List, {{3, 4, ""}}},
      {"\xEF\xBB\xBF" "done\n3\n4\n---\n", Kind::List, {{3, 4, ""}}},
      {"done", Kind::List, {}},
      {"done\n", Kind::List, {}},
      {"error\n-1\n500\n---\n", Kind::NoList, {}},
      {"not done\n-1\n500\n---\n", Kind::NoList, {}},
      {"don\n", Kind::NoList, {}},
      {"\n", Kind::NoList, {}},
      // Line endings: LF, CR and CR LF mixed; a CR LF is one break, not an empty line.
      {"done\r\n-1\r2\n\r\nmid\r\n\r\nend\r---\r\n", Kind::List, {{-1, 2, "mid\n\nend"}}},
      // Empty lines before the first text are dropped, later ones kept, no trailing line feed.
      {"done\n1\n2\n\n\nA\n\nB\n\n---\n", Kind::List, {{1, 2, "A\n\nB\n"}}},
      // Reason lines are kept as they are; only a line beginning with --- ends the gift.
      {"done\n1\n2\n  spaced  \n -- \n-- x\n---trailing text\n", Kind::List, {{1, 2, "  spaced  \n -- \n-- x"}}},
      {"done\n 7 \n\t-8\t\n---\n+9\n-0\n---\n", Kind::List, {{7, -8, ""}, {9, 0, ""}}},
      {"done\n2147483647\n-2147483648\n---\n", Kind::List, {{2147483647, -2147483648, ""}}},
      {"done\n1\n1\nسکه برای تو\n---\n", Kind::List, {{1, 1, "سکه برای تو"}}},
      // Bytes that are not UTF-8 are the reason's as they came; the text widgets draw what they can of them.
      {"done\n1\n1\n\xff\xfe\xc0\n---\n", Kind::List, {{1, 1, "\xff\xfe\xc0"}}},
      {std::string("done\n1\n1\na\0b\n---\n", 17), Kind::List, {{1, 1, std::string("a\0b", 3)}}},
      {std::string("\0done\n1\n1\n---\n", 14), Kind::NoList, {}},
      {eleven, Kind::List, tenGifts},
      // Reading stops at the eleventh gift, so a broken twelfth goes unseen.
      {eleven + "x\n", Kind::List, tenGifts},
  };
  for (const auto& c : cases) {
    GiftReply reply = ParseGiftReply(c.body);
    EXPECT_EQ(reply.kind, c.kind) << c.body << " -> " << reply.error;
    ExpectGifts(reply, c.gifts, c.body);
  }
}

TEST(ParseGiftReply, MalformedRepliesNameTheirFault) {
  struct Case {
    std::string body;
    std::string error;
  };
  const Case cases[] = {
      {"", "empty"},
      {"done\nabc\n1\n---\n", "line 2: category \"abc\" is not a 32-bit integer"},
      {"done\n1\n\n---\n", "line 3: item \"\" is not a 32-bit integer"},
      {"done\n1\n2 3\n---\n", "item"},
      {"done\n1.5\n2\n---\n", "category"},
      {"done\n--1\n2\n---\n", "category"},
      {"done\n+-1\n2\n---\n", "category"},
      {"done\n- 1\n2\n---\n", "category"},
      {"done\n0x10\n2\n---\n", "category"},
      {"done\n2147483648\n2\n---\n", "category"},
      {"done\n-2147483649\n2\n---\n", "category"},
      {"done\n99999999999999999999999\n2\n---\n", "category"},
      {std::string("done\n1\0\n2\n---\n", 14), "line 2: category"},
      {"done\n\xd9\xa1\n2\n---\n", "line 2: category"},  // a Persian digit is not one of ours
      {"done\n---\n", "category"},
      // Anything after the last terminator, even a blank line, starts another gift.
      {"done\n-1\n5\n---\n\n", "line 5: category"},
      {"done\n-1\n", "ends before the item line of gift 1"},
      {"done\n-1\n500\nreason", "ends inside gift 1"},
      {"done\n-1\n500\n---\n4\n5\n", "ends inside gift 2"},
      // The eleventh gift is still read before it is dropped.
      {"done\n" + Repeat("-1\n5\n---\n", 10) + "-1\nfive\n---\n", "item"},
      {"done\n-1\n5\n---\n" + std::string(GiftReply::maxBytes, 'x'), "larger than 65536"},
  };
  for (const auto& c : cases) {
    GiftReply reply = ParseGiftReply(c.body);
    EXPECT_EQ(reply.kind, Kind::Malformed) << c.body.substr(0, 80);
    EXPECT_NE(reply.error.find(c.error), std::string::npos) << reply.error;
    ExpectGifts(reply, {}, c.body.substr(0, 80));
  }
}

TEST(ParseGiftReply, SizeLimitIsInclusive) {
  const std::string head = "done\n-1\n5\n", tail = "\n---";
  std::string body = head + std::string(GiftReply::maxBytes - head.size() - tail.size(), 'x') + tail;
  EXPECT_EQ(ParseGiftReply(body).kind, Kind::List);
  EXPECT_EQ(ParseGiftReply("x" + body).kind, Kind::Malformed);
}
