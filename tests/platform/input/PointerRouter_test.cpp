// Pointer routing: UI controls first, then the joystick's area, then taps on colliders.
#include "platform/input/PointerRouter.h"

#include "platform/view/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"

using engine::Input;
using engine::Vector2;

namespace {

// Counts the taps delivered to its object, so a test can tell a tap that reached the collider from
// one that missed or was taken by the UI.
struct TapSpy : engine::Component {
  int taps = 0;
  void OnTap() override { ++taps; }
};

class Pointer : public GameFixture {
 protected:
  // Builds a canvas whose left half is the joystick's area, with a button lying inside that half.
  // The canvas centre is at x 640, so the button's offset of -500 puts its middle at (140, 360),
  // where the tests press.
  void SetUp() override {
    canvas = Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    Stretch(canvas->AddComponent<engine::RectTransform>());
    auto* stickArea = Make("Stick", canvas);
    auto* sr = stickArea->AddComponent<engine::RectTransform>();
    sr->anchorMin = {0, 0};
    sr->anchorMax = {0.5f, 1};
    sr->sizeDelta = {0, 0};
    stick = stickArea->AddComponent<engine::Joystick>();
    buttonObject = Make("Button", canvas);
    auto* br = buttonObject->AddComponent<engine::RectTransform>();
    br->anchoredPosition = {-500, 0};  // inside the joystick's half: controls take the press first
    br->sizeDelta = {100, 50};
    buttonObject->AddComponent<engine::Image>();
    button = buttonObject->AddComponent<engine::Button>();
    // The listener is registered under this fixture as its owner, which is the key RemoveListener
    // takes later.
    button->AddListener(this, [this] { ++clicks; });
    Frames(1);
  }
  static void Stretch(engine::RectTransform* rt) {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
  }
  // Down and up are played in separate frames, so the press is handled before its release arrives.
  // Different points for the two make a drag that starts on one thing and ends over another.
  void Press(Vector2 down, Vector2 up) {
    Input::QueuePointer(Input::PointerPhase::Down, down);
    Frames(1);
    Input::QueuePointer(Input::PointerPhase::Up, up);
    Frames(1);
  }
  engine::GameObject* canvas = nullptr;
  engine::GameObject* buttonObject = nullptr;
  engine::Joystick* stick = nullptr;
  engine::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(Pointer, ButtonClicksOnReleaseOverItOnlyWhenPressable) {
  Press({140, 360}, {140, 360});
  EXPECT_EQ(clicks, 1);
  Press({140, 360}, {900, 100});  // released elsewhere: no click
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  Press({140, 360}, {140, 360});
  EXPECT_EQ(clicks, 1);
  button->interactable = true;
  // With interactable set back to true, the inactive object is the only reason left for Click to
  // refuse.
  buttonObject->SetActive(false);
  EXPECT_FALSE(button->Click());
  button->RemoveListener(this);
  buttonObject->SetActive(true);
  // The button is active and pressable again, so an unchanged count shows that the listener is
  // gone.
  Press({140, 360}, {140, 360});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, JoystickFloatsFromWherePressedAndReturnsToZero) {
  Input::QueuePointer(Input::PointerPhase::Down, {300, 500});
  Frames(1);
  EXPECT_TRUE(stick->held());
  EXPECT_EQ(stick->basePosition(), Vector2(300, 500));
  // Screen y grows downwards, so going from 500 to 200 is a drag upwards. Its length of about 303
  // is beyond the stick's full tilt, which is why the magnitude below is 1.
  Input::QueuePointer(Input::PointerPhase::Move, {300 + 45, 500 - 300});
  Frames(1);
  EXPECT_NEAR(stick->Horizontal(), 45.0f / 301.0f * 1.0f, 0.5f);
  EXPECT_NEAR(stick->Direction().Magnitude(), 1, 1e-5);  // clamped to full tilt
  EXPECT_GT(stick->Vertical(), 0);                       // up on screen is forward
  Input::QueuePointer(Input::PointerPhase::Up, {345, 200});
  Frames(1);
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
}

TEST_F(Pointer, TapsOutsideTheUiReachCollidersThroughTheCamera) {
  auto* cam = Make("Camera");
  cam->AddComponent<engine::Camera>();
  cam->transform.localPosition = {0, 0, -10};
  auto* target = Make("Target");
  target->AddComponent<engine::BoxCollider>()->isTrigger = true;
  auto* spy = target->AddComponent<TapSpy>();
  Frames(2);
  Press({960, 360}, {960, 360});  // right half: no joystick, no control; the ray misses the box
  EXPECT_EQ(spy->taps, 0);
  // Puts the box where the ray through pixel x 960 meets the plane z = 0. The camera is 10 away,
  // and 10 * tan(30°) is about 5.77, half the view's height for a 60° field of view. The pixel
  // lies 320 of 640 right of centre, and the 16:9 aspect widens that, giving x of about 5.13.
  target->transform.localPosition = {5.77f * (320.0f / 640.0f) * 16.0f / 9.0f, 0, 0};
  Frames(2);
  Press({960, 360}, {960, 360});
  EXPECT_EQ(spy->taps, 1);
}

}  // namespace
