/*
 * Turns SDL events and the keyboard state into the engine's input. Handle queues pointer and key
 * events in reference coordinates, passing touches to HandleFinger, which gives each finger a
 * pointer number for as long as it is down. ApplyKeyboardStick works apart from the events: it
 * reads which keys are held and drives the on-screen joysticks. Escape also clicks the pause
 * button, found by name among the canvases.
 */
#include "platform/sdl/DesktopInput.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/input/Joystick.h"

namespace engine::sdl {
namespace {

// Searches depth first and returns the first match. An inactive object rules out its whole
// subtree, while a pause button that cannot be pressed does not end the search.
Button* FindPause(GameObject& go) {
  if (!go.activeInHierarchy()) return nullptr;
  if (go.name == "PauseButton")
    if (Button* b = go.GetComponent<Button>(); b && b->IsPressable()) return b;
  for (size_t i = 0; i < go.transform.childCount(); ++i)
    if (Button* b = FindPause(go.transform.GetChild(i)->gameObject())) return b;
  return nullptr;
}

bool Held(const Uint8* keys, SDL_Scancode a, SDL_Scancode b) { return keys[a] || keys[b]; }

}  // namespace

// Opposite keys cancel out. Dividing by the length keeps diagonals no faster than straight lines:
// up and right with shift give about (0.71, 0.71), and without shift the length is `kWalkTilt`.
// Zero length returns early to avoid dividing by it.
Vector2 DesktopInput::StickFromKeys(bool up, bool down, bool left, bool right, bool shift) {
  Vector2 v{float(right) - float(left), float(up) - float(down)};
  float m = v.Magnitude();
  if (m == 0) return {};
  return v * ((shift ? 1.0f : kWalkTilt) / m);
}

// Scales each axis on its own, so the middle of the window lands in the middle of the reference
// area. A size of zero or less counts as 1 to keep the division valid.
Vector2 DesktopInput::ToReference(float x, float y, int w, int h) {
  return {x * Canvas::kReferenceWidth / float(w > 0 ? w : 1), y * Canvas::kReferenceHeight / float(h > 0 ? h : 1)};
}

KeyCode DesktopInput::KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_w: return KeyCode::W;
    case SDLK_a: return KeyCode::A;
    case SDLK_s: return KeyCode::S;
    case SDLK_d: return KeyCode::D;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_F11: return KeyCode::F11;
    default: return KeyCode::None;
  }
}

// Clicks at most one button, the first found in the order of Canvas::Sorted.
void DesktopInput::PressPause() {
  for (Canvas* c : Canvas::Sorted())
    if (Button* b = FindPause(c->gameObject())) {
      b->Click();
      return;
    }
}

void DesktopInput::Handle(const SDL_Event& e, int w, int h) {
  using Phase = Input::PointerPhase;
  // With SDL's mouse-to-touch (to try the phone's input on a desktop) the mouse arrives as a finger too.
  bool mouseIsFinger = (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION) &&
                       SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE);
  if (mouseIsFinger) return;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; their copies as mouse events are dropped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      Input::QueuePointer(e.type == SDL_MOUSEBUTTONDOWN ? Phase::Down : Phase::Up,
                          ToReference(float(e.button.x), float(e.button.y), w, h));
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      Input::QueuePointer(Phase::Move, ToReference(float(e.motion.x), float(e.motion.y), w, h));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: HandleFinger(e.tfinger); return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Held keys send repeated key-down events; without this, holding Escape would click pause
      // over and over.
      if (e.key.repeat) return;
      bool down = e.type == SDL_KEYDOWN;
      KeyCode k = KeyOf(e.key.keysym.sym);
      if (k != KeyCode::None) Input::QueueKey(k, down);
      // The release has been queued by now; the tap and the pause below belong to the press alone.
      if (!down) return;
      if (k == KeyCode::Space || k == KeyCode::Return) {
        // A tap "anywhere": a negative position sets the pointer state without hitting a control.
        Input::QueuePointer(Phase::Down, {-1, -1});
        Input::QueuePointer(Phase::Up, {-1, -1});
      }
      if (k == KeyCode::Escape) PressPause();
      return;
    }
    default: return;
  }
}

void DesktopInput::HandleFinger(const SDL_TouchFingerEvent& f) {
  using Phase = Input::PointerPhase;
  auto it = fingers.find(f.fingerId);
  if (f.type == SDL_FINGERDOWN && it == fingers.end()) {
    // Takes one more than the highest number in use, so two fingers never share one: with 1 and 2
    // down and 1 lifted, the next finger gets 3. Once no finger is down, numbering starts at 2
    // from the entry value of 1 only if another is held, otherwise at 1.
    int pointer = 1;
    for (auto& [id, p] : fingers) pointer = std::max(pointer, p + 1);
    it = fingers.emplace(f.fingerId, pointer).first;
  }
  if (it == fingers.end()) return;  // a finger that went down before the window saw it
  Phase phase = f.type == SDL_FINGERDOWN ? Phase::Down : f.type == SDL_FINGERUP ? Phase::Up : Phase::Move;
  // SDL gives finger positions as fractions of the window, so no window size is needed.
  Input::QueuePointer(phase, {f.x * Canvas::kReferenceWidth, f.y * Canvas::kReferenceHeight}, it->second);
  // Erased last, because the queued event still needs the number stored there.
  if (phase == Phase::Up) fingers.erase(it);
}

void DesktopInput::ApplyKeyboardStick() {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  // Scancodes name physical keys, so the movement keys keep their place on other keyboard layouts.
  Vector2 v = StickFromKeys(Held(keys, SDL_SCANCODE_W, SDL_SCANCODE_UP), Held(keys, SDL_SCANCODE_S, SDL_SCANCODE_DOWN),
                            Held(keys, SDL_SCANCODE_A, SDL_SCANCODE_LEFT),
                            Held(keys, SDL_SCANCODE_D, SDL_SCANCODE_RIGHT),
                            Held(keys, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT));
  bool pushing = v.x != 0 || v.y != 0;
  // Released keys let go once, so a pointer drag on the joystick is not overridden afterwards.
  if (!pushing && !stickHeld) return;
  // Remembers the push so that the first call after release still sends a zero vector, and later
  // calls return above.
  stickHeld = pushing;
  for (Joystick* j : Joystick::All()) j->SetInput(v);
}

}  // namespace engine::sdl
