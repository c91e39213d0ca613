#include "platform/sdl/DesktopInput.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::KeyCode;
using engine::Vector2;
using engine::sdl::DesktopInput;

TEST(DesktopInput, KeysPushTheStickWithWalkOrFullTilt) {
  struct Case {
    bool up, down, left, right, shift;
    Vector2 expected;
  };
  const float d = 0.6f / std::sqrt(2.0f);
  const Case cases[] = {
      {false, false, false, false, false, {0, 0}}, {true, false, false, false, false, {0, 0.6f}},
      {false, true, false, false, true, {0, -1}},  {false, false, true, false, false, {-0.6f, 0}},
      {true, false, false, true, false, {d, d}},   {true, true, true, true, true, {0, 0}},
  };
  for (const Case& c : cases) {
    Vector2 v = DesktopInput::StickFromKeys(c.up, c.down, c.left, c.right, c.shift);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
  }
}

TEST(DesktopInput, WindowPixelsMapToReferencePixels) {
  struct Case {
    float x, y;
    int w, h;
    Vector2 expected;
  };
  const Case cases[] = {{640, 360, 1280, 720, {640, 360}}, {320, 180, 640, 360, {640, 360}},
                        {1920, 0, 1920, 1080, {1280, 0}}, {10, 10, 0, 0, {12800, 7200}}};
  for (const Case& c : cases) EXPECT_EQ(DesktopInput::ToReference(c.x, c.y, c.w, c.h), c.expected);
}

TEST(DesktopInput, DesktopKeysHaveEngineCodes) {
  EXPECT_EQ(DesktopInput::KeyOf(SDLK_BACKQUOTE), KeyCode::BackQuote);
  EXPECT_EQ(DesktopInput::KeyOf(SDLK_KP_ENTER), KeyCode::Return);
  EXPECT_EQ(DesktopInput::KeyOf(SDLK_LEFT), KeyCode::Left);
  EXPECT_EQ(DesktopInput::KeyOf(SDLK_q), KeyCode::None);
}
