/*
 * Checks how DesktopInput turns keys, window pixels and SDL events into engine input. The first
 * tests call its static conversions with tables of values. The Touch tests build a canvas with a
 * joystick and a pause button, feed made-up SDL events to Handle, and run frames in between so
 * that the controls can react.
 */
#include "platform/sdl/DesktopInput.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"

using engine::KeyCode;
using engine::Vector2;
using engine::sdl::DesktopInput;

TEST(DesktopInput, KeysPushTheStickWithWalkOrFullTilt) {
  struct Case {
    bool up, down, left, right, shift;
    Vector2 expected;
  };
  // A diagonal keeps the walking tilt of 0.6 as its length, about 0.424 on each axis, so walking
  // is no faster that way.
  const float d = 0.6f / std::sqrt(2.0f);
  // Opposite keys cancel out. With all four held the direction has no length, and the result must
  // still be zero, not a division by zero.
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
  // A window of no size counts as one pixel each way, so 10 becomes 10 * 1280 and 10 * 720.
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

// Two fingers at once, as SDL delivers them on a phone: one steers the joystick on the left half while the
// other taps the pause control; the back button presses the pause control as Escape does.
class Touch : public GameFixture {
 protected:
  void SetUp() override {
    auto* canvas = Ui("Canvas", nullptr, {0, 0}, {1, 1});
    canvas->AddComponent<engine::Canvas>();
    stick = Ui("JoystickArea", canvas, {0, 0}, {0.5f, 1})->AddComponent<engine::Joystick>();
    // Covers x from 1152 and y from 576 to the far corner, so the taps at (1220, 680) hit it and
    // stay off the joystick's half.
    auto* pause = Ui("PauseButton", canvas, {0.9f, 0.8f}, {1, 1});
    pause->AddComponent<engine::Image>();
    pause->AddComponent<engine::Button>()->AddListener(this, [this] { ++pauses; });
    Frames(1);
  }
  engine::GameObject* Ui(const std::string& name, engine::GameObject* parent, Vector2 min, Vector2 max) {
    auto* go = Make(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = min;
    rt->anchorMax = max;
    rt->sizeDelta = {0, 0};
    return go;
  }
  // A finger event at reference pixels, normalised as SDL gives them.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    // SDL reports finger positions as fractions of the window, so 300 is sent as 300 / 1280. The
    // window passed to Handle has the reference size, which makes the numbers in the tests
    // reference pixels.
    e.tfinger.x = x / engine::Canvas::kReferenceWidth;
    e.tfinger.y = y / engine::Canvas::kReferenceHeight;
    input.Handle(e, 1280, 720);
  }
  void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = e.key.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    input.Handle(e, 1280, 720);
  }
  DesktopInput input;
  engine::Joystick* stick = nullptr;
  int pauses = 0;
};

TEST_F(Touch, OneFingerSteersWhileAnotherTapsAControl) {
  // SDL's finger ids are arbitrary numbers; a reused id later is a new finger.
  const SDL_FingerID steer = 901, tap = 17;
  Finger(SDL_FINGERDOWN, steer, 300, 500);
  // Gives the joystick a frame to take hold at (300, 500) before the finger moves; later moves are
  // measured from there.
  Frames(1);
  Finger(SDL_FINGERMOTION, steer, 300 + 90, 500);
  Finger(SDL_FINGERDOWN, tap, 1220, 680);
  Frames(1);
  EXPECT_TRUE(stick->held());
  EXPECT_NEAR(stick->Horizontal(), 1, 1e-5);
  Finger(SDL_FINGERUP, tap, 1220, 680);
  // Screen y grows downwards, so moving to a smaller y pushes the stick up, to +1.
  Finger(SDL_FINGERMOTION, steer, 300, 500 - 90);
  Frames(1);
  EXPECT_EQ(pauses, 1);
  EXPECT_TRUE(stick->held()) << "lifting the tapping finger let go of the joystick";
  EXPECT_NEAR(stick->Vertical(), 1, 1e-5);
  // The second finger on the joystick's half while the first still steers does not take it over.
  Finger(SDL_FINGERDOWN, tap, 100, 400);
  Finger(SDL_FINGERMOTION, tap, 100, 600);
  Frames(1);
  // The base is still where the steering finger first landed, not at the second finger's (100,
  // 400).
  EXPECT_LT((stick->basePosition() - Vector2(300, 500)).Magnitude(), 1e-3f);
  EXPECT_NEAR(stick->Vertical(), 1, 1e-5);
  Finger(SDL_FINGERUP, tap, 100, 600);
  Finger(SDL_FINGERUP, steer, 300, 410);
  Frames(1);
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
  // With both fingers lifted, no touch may remain as a held mouse button.
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
}

TEST_F(Touch, BackButtonAndEscapePressThePauseControl) {
  Key(SDLK_AC_BACK);
  Key(SDLK_ESCAPE);
  // No frame has run since the keys were sent, so the button's listener is called from within
  // Handle, once for each key.
  EXPECT_EQ(pauses, 2);
  EXPECT_EQ(DesktopInput::KeyOf(SDLK_AC_BACK), KeyCode::Escape);
}
