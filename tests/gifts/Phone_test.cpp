/*
 * Drives the phone through its button handlers in the GiftPhoneWorld fixture and checks what is on
 * show, the key sound, the twenty-character limit and where a dialled number goes. Activating
 * fetch opens phoneRoot with an empty screen, so the tests do that before they press keys. Sounds
 * are checked through playSerial: a test reads it, presses, and compares the growth with the
 * number of presses that should be heard.
 */
#include "gifts/Phone.h"

#include <gtest/gtest.h>

#include "GiftPhoneWorld.h"

namespace {

using PhoneTest = gifttest::GiftPhoneWorld;

TEST_F(PhoneTest, HiddenAtStartOpenedEmptyByTheHub) {
  EXPECT_FALSE(phoneRoot->activeSelf());
  screen->SetText("*12");
  fetch->Activate();
  EXPECT_TRUE(phoneRoot->activeSelf());
  EXPECT_FALSE(windowRoot->activeSelf());
  EXPECT_EQ(screen->text(), "");
  phone->CloseButton_Click();
  EXPECT_FALSE(phoneRoot->activeSelf());
}

TEST_F(PhoneTest, KeyPitches) {
  // The pitch rises by 0.015 a digit from 0.85, so "5" gives 0.85 + 5 * 0.015 = 0.925. The two
  // symbols stay at the base.
  const std::pair<const char*, float> cases[] = {{"0", 0.85f}, {"1", 0.865f}, {"5", 0.925f}, {"9", 0.985f},
                                                 {"*", 0.85f}, {"#", 0.85f}};
  fetch->Activate();
  for (auto [key, pitch] : cases) {
    // 2 is none of the expected pitches, so a press that left the pitch alone would show up, even
    // between keys that share 0.85.
    keySound->pitch = 2;
    uint64_t played = keySound->playSerial();
    phone->KeypadButton_Click(key);
    EXPECT_FLOAT_EQ(keySound->pitch, pitch) << key;
    EXPECT_EQ(keySound->playSerial(), played + 1) << key;
  }
}

TEST_F(PhoneTest, FullScreenRefusesTheTwentyFirstKeyUntilBackspace) {
  fetch->Activate();
  for (int i = 0; i < 20; ++i) phone->KeypadButton_Click(std::to_string(i % 10));
  const std::string full = "01234567890123456789";
  ASSERT_EQ(screen->text(), full);
  uint64_t played = keySound->playSerial();
  keySound->pitch = 1.5f;
  phone->KeypadButton_Click("7");
  EXPECT_EQ(screen->text(), full);
  EXPECT_EQ(LinesOf("screen is full"), 1);
  EXPECT_EQ(keySound->playSerial(), played);
  EXPECT_FLOAT_EQ(keySound->pitch, 1.5f);

  phone->BackSpaceButton_Click();  // plays at the pitch it has
  EXPECT_EQ(screen->text(), full.substr(0, 19));
  EXPECT_FLOAT_EQ(keySound->pitch, 1.5f);
  phone->KeypadButton_Click("#");
  EXPECT_EQ(screen->text(), full.substr(0, 19) + "#");
  // The refused "7" made no sound, so the two plays are the backspace and the "#".
  EXPECT_EQ(keySound->playSerial(), played + 2);
}

TEST_F(PhoneTest, BackspaceOnEmptyIsSilentResetEmptiesWithSound) {
  fetch->Activate();
  uint64_t played = keySound->playSerial();
  phone->BackSpaceButton_Click();
  EXPECT_EQ(keySound->playSerial(), played);
  phone->KeypadButton_Click("4");
  phone->KeypadButton_Click("2");
  phone->ResetButton_Click();
  EXPECT_EQ(screen->text(), "");
  // Three plays are "4", "2" and the reset; the backspace on the empty screen adds none.
  EXPECT_EQ(keySound->playSerial(), played + 3);
}

TEST_F(PhoneTest, OnlyANumberStartingWithStarIsAGiftCode) {
  std::vector<std::string> dialled;
  phone->OnDial.Add(this, [&](const std::string& number) { dialled.push_back(number); });
  fetch->Activate();
  windowRoot->SetActive(false);
  // Two of these contain a star, but not in first place, and the last dials an empty screen. All
  // three must go to OnDial and none to the service.
  for (const char* number : {"#12*", "1*", ""}) {
    phone->ResetButton_Click();
    for (const char* c = number; *c; ++c) phone->KeypadButton_Click(std::string(1, *c));
    uint64_t played = keySound->playSerial();
    phone->DialButton_Click();
    EXPECT_EQ(keySound->playSerial(), played) << "dialling plays no sound";
  }
  EXPECT_EQ(dialled, (std::vector<std::string>{"#12*", "1*", ""}));
  EXPECT_FALSE(windowRoot->activeSelf());
  EXPECT_TRUE(service.Received().empty());

  Dial("*");
  EXPECT_TRUE(windowRoot->activeSelf());
  ASSERT_TRUE(WaitForReply());
  EXPECT_EQ(service.Received(), (std::vector<std::string>{"*"}));
  // A gift code is not announced through OnDial as well, so the count stays at the three ordinary
  // numbers.
  EXPECT_EQ(dialled.size(), 3u);
}

}  // namespace
