#include "platform/ui/BidiText.h"

#include <gtest/gtest.h>

using engine::BidiText;

namespace {

// Presentation forms the label must end up with (logical text on the left of each case).
const std::string kSalam = "\u0633\u0644\u0627\u0645";               // logical
const std::string kSalamVisual = "\uFEE1\uFEFC\uFEB3";                // meem final, lam-alef final, seen initial
const std::string kMan = "\u0645\u0646", kManVisual = "\uFEE6\uFEE3";  // meem initial, noon final

TEST(BidiText, OrdersPersianWithLatinDigitsAndPunctuation) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {kSalam, kSalamVisual},
      {kMan + " " + kSalam, kSalamVisual + " " + kManVisual},
      {kMan + " Hello World " + kSalam, kSalamVisual + " Hello World " + kManVisual},  // Latin run kept LTR
      {kMan + " 12.5 " + kSalam, kSalamVisual + " 12.5 " + kManVisual},
      {kSalam + "!", "!" + kSalamVisual},                                  // trailing mark goes left
      {"(" + kMan + ")", "(" + kManVisual + ")"},                          // brackets mirrored
      {"\u06F1\u06F2", "\u06F1\u06F2"},                                     // persian digits keep their order
      {"abc", "abc"},
      {kMan + "\n" + kSalam, kManVisual + "\n" + kSalamVisual},            // paragraphs keep their order
      {kMan + "\r\n" + kSalam, kManVisual + "\n" + kSalamVisual},
      {"\xFF" + kMan, kManVisual + "\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(BidiText::ToVisual(c.in), c.out) << c.in;
}

TEST(BidiText, LigatureFillerAndControlsAreDropped) {
  for (const std::string& in : {kSalam, std::string("\u0644\u0627 \u0628\u0644\u0627"),"\u200F" + kMan + "\u202B" + kSalam + "\u202C"}) {
    std::string out = BidiText::ToVisual(in);
    for (const char* invisible : {"\uFEFF", "\u200F", "\u202B", "\u202C"}) {
      EXPECT_EQ(out.find(invisible), std::string::npos) << in;
    }
  }
  EXPECT_EQ(BidiText::ToVisual("\u0644\u0627"), "\uFEFB");
}

TEST(BidiText, WrapsAtSpacesToTheWidth) {
  const auto count = [](std::u32string_view text) { return float(text.size()); };  // one unit per code point
  const std::string a = "\u0628\u0628", b = "\u062F\u062F", c = "\u0645\u0645";  // two letters each; dal never joins forward
  const std::string av = "\uFE90\uFE91", bv = "\uFEA9\uFEA9", cv = "\uFEE2\uFEE3";
  struct Case {
    std::string in;
    float width;
    std::vector<std::string> out;
  } cases[] = {
      {a + " " + b + " " + c, 0, {cv + " " + bv + " " + av}},
      {a + " " + b + " " + c, 5, {bv + " " + av, cv}},  // "a b" measures 5
      {a + " " + b + " " + c, 4, {av, bv, cv}},
      {a + " " + b + " " + c, 1, {av, bv, cv}},         // a word wider than the line gets its own
      {a + " " + b + "\n" + c, 100, {bv + " " + av, cv}},
      {a + " Hi " + c, 5, {"Hi " + av, cv}},
      {"\u0644\u0627 " + a, 4, {av + " \uFEFB"}},       // measured after the ligature, not before
      {"", 10, {""}},
  };
  for (const Case& k : cases) EXPECT_EQ(BidiText::VisualLines(k.in, count, k.width), k.out) << k.in << " @" << k.width;
}

}  // namespace

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RtlText.h"
#include "platform/core/World.h"

TEST(RtlText, WrapsToItsRectangle) {
  engine::World world;
  world.sceneBuilder = [](engine::Scene&) {};
  world.LoadNow("T");
  auto* go = world.LoadedScenes()[0]->CreateObject("Label");
  go->AddComponent<engine::Canvas>();
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->sizeDelta = {60, 40};
  auto* label = go->AddComponent<engine::RtlText>();
  world.Place(*go);
  engine::Canvas::ForceUpdateCanvases();
  label->SetText("سلام دنیا");
  // Ten units a character: the two words do not fit one 60-unit line.
  auto lines = label->VisualLines([](std::u32string_view s) { return 10.0f * static_cast<float>(s.size()); });
  ASSERT_EQ(lines.size(), 2u);
}
