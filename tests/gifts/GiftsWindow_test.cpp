/*
 * Plays through the gift phone from dialling a code to collecting the last gift, and checks which
 * parts of the window are shown at each step. A test sets the service's reply, dials, and steps
 * frames until the downloading sign goes off; after that the card, the no-gifts section or the
 * error section must be showing. The later tests cover retrying, closing the window during a
 * request, and two requests that overlap.
 */
#include "gifts/GiftsWindow.h"

#include <gtest/gtest.h>

#include "GiftPhoneWorld.h"
#include "text/PersianChar.h"

namespace {

using GiftsWindowTest = gifttest::GiftPhoneWorld;

TEST_F(GiftsWindowTest, ErrorTextClassifiesInOrderAnyCase) {
  // The description is searched for known phrases in any letter case, "resolve" before "not
  // found". "could not connect" is not the phrase "couldn't connect", so it falls through to the
  // general message.
  const std::pair<const char*, const char*> cases[] = {
      {"couldn't resolve host (Could not resolve host: gifts.invalid)", kNoInternet},
      {"Could Not RESOLVE", kNoInternet},
      {"resolve failed: not found", kNoInternet},  // the first test wins
      {"couldn't connect to server (Failed to connect to 127.0.0.1 port 9)", kNotAvailable},
      {"COULDN'T CONNECT", kNotAvailable},
      {"HTTP/1.1 404 Not Found", kNotAvailable},
      {"NotFound", kNotAvailable},
      {"could not connect", kGeneral},
      {"HTTP/1.1 500 Internal Server Error", kGeneral},
      {"timed out waiting for the reply", kGeneral},
      {Quellwind::GiftsWindow::kMalformedReply, kGeneral},
      {"", kGeneral},
  };
  for (auto [description, message] : cases)
    EXPECT_EQ(Quellwind::GiftsWindow::GetErrorText(description), message) << description;
}

TEST_F(GiftsWindowTest, DownloadingHidesCloseThenGiftsOneAfterAnother) {
  // Three gifts: one with an empty line inside its reason, one without a reason, and one of
  // category 5, which has no entry in the categories.
  service.Set("*3#", {200, "Done!\n-1\n100\nfirst line\n\nthird line\n---\n2\n7\n---\n5\n1\nno entry\n---\n"});
  Dial("*3#");
  // No frame has run since the dialling, so this state is set by the call itself.
  EXPECT_TRUE(windowRoot->activeSelf());
  EXPECT_TRUE(downloading->activeSelf());
  EXPECT_FALSE(closeButton->activeSelf());
  EXPECT_FALSE(errorSection->activeSelf());
  EXPECT_FALSE(noGifts->activeSelf());
  EXPECT_FALSE(cardRoot->activeSelf());
  ASSERT_TRUE(WaitForReply());
  EXPECT_EQ(service.Received(), (std::vector<std::string>{"*3#"}));
  EXPECT_TRUE(closeButton->activeSelf());
  EXPECT_FALSE(noGifts->activeSelf());

  ASSERT_TRUE(cardRoot->activeSelf());
  EXPECT_EQ(itemName->text(), "100 coins");
  EXPECT_EQ(icon->sprite, coinIcon);
  // The label gets the text prepared for Persian display, while the log line below keeps it as it
  // came.
  EXPECT_EQ(reason->text(), PersianChar().DisplayPersianText("first line\n\nthird line"));
  EXPECT_EQ(LinesOf("ReasonText = first line\n\nthird line"), 1);

  card->CollectButton_Click();
  EXPECT_EQ(itemName->text(), "box 7");
  EXPECT_EQ(icon->sprite, giftIcon);
  EXPECT_EQ(reason->text(), "");
  // A category without an entry keeps the previous picture and name.
  card->CollectButton_Click();
  EXPECT_EQ(itemName->text(), "box 7");
  EXPECT_EQ(icon->sprite, giftIcon);
  // The name is logged for every gift shown: once for the second and again for the third, which
  // kept it.
  EXPECT_EQ(LinesOf("ItemNameText = box 7"), 2);
  EXPECT_TRUE(windowRoot->activeSelf());
  // Collecting the last gift closes the window. Category 5 is reported like the others, though it
  // had no picture or name of its own.
  card->CollectButton_Click();

  EXPECT_FALSE(windowRoot->activeSelf());
  EXPECT_EQ(collected, (std::vector<std::pair<int, int>>{{-1, 100}, {2, 7}, {5, 1}}));
  EXPECT_EQ(LinesOf("InFetch -1 100"), 1);
  EXPECT_EQ(LinesOf("InFetch 5 1"), 1);
}

TEST_F(GiftsWindowTest, RepliesWithoutGiftsAndFailures) {
  struct Case {
    const char* name;
    std::string url;
    gifttest::GiftService::Reply reply;
    const char* error;  // nullptr: the no-gifts section
  };
  // The reply with "not found" as its category guards the order of blame: the parser quotes that
  // text in its error, and passing the quote to GetErrorText would show the server as not
  // available. A broken reply must give the general message whatever it contains.
  const Case cases[] = {
      {"other status", service.Url(), {200, "nothing\n-1\n5\n---\n"}, nullptr},
      {"done without gifts", service.Url(), {200, " done \n"}, nullptr},
      {"empty body", service.Url(), {200, ""}, kGeneral},
      {"category not a number", service.Url(), {200, "done\nnot found\n5\n---\n"}, kGeneral},
      {"ends inside a gift", service.Url(), {200, "done\n-1\n5\nwhy"}, kGeneral},
      {"server error", service.Url(), {500, "oops"}, kGeneral},
      {"missing path", service.Url("/elsewhere"), {}, kNotAvailable},
      {"refused port", "http://127.0.0.1:" + std::to_string(gifttest::ClosedLoopbackPort()) + "/gift", {}, kNotAvailable},
  };
  // One world serves all cases, so each dialling must also clear the section that the case before
  // it left showing.
  for (const Case& c : cases) {
    service.Set("*1#", c.reply);
    fetch->webserviceUrl = c.url;
    Dial("*1#");
    ASSERT_TRUE(WaitForReply()) << c.name;
    EXPECT_TRUE(closeButton->activeSelf()) << c.name;
    EXPECT_FALSE(cardRoot->activeSelf()) << c.name;
    EXPECT_EQ(noGifts->activeSelf(), c.error == nullptr) << c.name;
    EXPECT_EQ(errorSection->activeSelf(), c.error != nullptr) << c.name;
    if (c.error) {
      EXPECT_EQ(errorText->text(), c.error) << c.name;
    }
  }
}

TEST_F(GiftsWindowTest, RetryAsksAgainWithTheSameCode) {
  service.Set("*7#", {503, ""});
  Dial("*7#");
  ASSERT_TRUE(WaitForReply());
  ASSERT_TRUE(errorSection->activeSelf());
  service.Set("*7#", {200, "done\n-1\n70\n---\n"});
  window->RetryButton_Click();
  EXPECT_FALSE(errorSection->activeSelf());
  EXPECT_TRUE(downloading->activeSelf());
  EXPECT_FALSE(closeButton->activeSelf());
  ASSERT_TRUE(WaitForReply());
  // Two received codes show that the retry really posts again, without the player dialling anew.
  EXPECT_EQ(service.Received(), (std::vector<std::string>{"*7#", "*7#"}));
  EXPECT_TRUE(cardRoot->activeSelf());
  EXPECT_EQ(itemName->text(), "70 coins");
}

TEST_F(GiftsWindowTest, ALaterReplyWithoutListShowsNoGifts) {
  // Two gifts leave the first card open and the list partly unseen when the second request is
  // made.
  service.Set("*1#", {200, "done\n-1\n5\n---\n-1\n6\n---\n"});
  Dial("*1#");
  ASSERT_TRUE(WaitForReply());
  service.Set("*1#", {200, "expired"});
  window->RetryButton_Click();
  ASSERT_TRUE(WaitForReply());
  EXPECT_TRUE(noGifts->activeSelf());
  EXPECT_FALSE(cardRoot->activeSelf());
  // The old gifts must be gone from the list itself, not merely hidden behind the no-gifts
  // section.
  EXPECT_FALSE(window->Gifts()[0].isFull);
}

TEST_F(GiftsWindowTest, ReplyToAClosedWindowChangesNothing) {
  // The reply is held back, so the window is certain to be closed before it arrives.
  service.Set("*9#", {200, "done\n-1\n9\n---\n", true});
  Dial("*9#");
  window->CloseButton_Click();
  EXPECT_FALSE(windowRoot->activeSelf());
  service.Release();
  // The list is filled even while the window is closed, and that is the sign of arrival to wait
  // for, as the downloading sign stays on.
  ASSERT_TRUE(StepUntil([this] { return window->Gifts()[0].isFull; }));
  // Two more frames give a late change time to show itself before the checks.
  Frames(2);
  EXPECT_FALSE(windowRoot->activeSelf());
  // activeSelf is the object's own flag, so it can be true inside a closed panel.
  EXPECT_TRUE(downloading->activeSelf());
  EXPECT_FALSE(cardRoot->activeSelf());
  EXPECT_FALSE(closeButton->activeSelf());
}

// The player closes a slow request and dials again: only the newer reply may fill the list.
TEST_F(GiftsWindowTest, AnOlderReplyNeverReplacesTheNewerList) {
  // The slow reply has two gifts and the fast one a single gift, so the lists differ in length as
  // well as in content.
  service.Set("*slow#", {200, "done\n-1\n1\n---\n-1\n2\n---\n", true});
  service.Set("*fast#", {200, "done\n-1\n3\n---\n"});
  Dial("*slow#");
  Dial("*fast#");
  ASSERT_TRUE(WaitForReply());
  ASSERT_EQ(itemName->text(), "3 coins");
  service.Release();
  // No request in flight means the older one is over, so it can no longer change the list after
  // the checks.
  StepUntil([this] { return web.InFlight() == 0; });
  Frames(2);
  EXPECT_EQ(window->Gifts()[0].ItemID, 3);
  // One click has to close the window; had the older list of two gifts taken over, a second card
  // would still be waiting.
  card->CollectButton_Click();
  EXPECT_FALSE(windowRoot->activeSelf());
  EXPECT_EQ(collected, (std::vector<std::pair<int, int>>{{-1, 3}}));
}

}  // namespace
