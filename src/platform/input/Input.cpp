/*
 * Turns queued pointer and key events into the state that the query functions read. Feeding only
 * appends to queues, so a query sees nothing new until BeginFrame has run. BeginFrame applies keys
 * and pointers in the order they came, then hands the pointer events back for routing. The state
 * is fetched through World::CurrentLocal on each call, so it goes with the current world.
 */
#include "platform/input/Input.h"

#include <map>
#include <utility>

#include "platform/core/World.h"

namespace engine {
namespace {
struct State {
  std::vector<Input::PointerEvent> queuedPointer;
  std::vector<std::pair<KeyCode, bool>> queuedKeys;
  bool down = false, up = false;
  std::set<int> held;
  Vector2 position;
  std::set<KeyCode> keysDown, keysHeld;
};
State& S() { return World::CurrentLocal<State>(); }
}  // namespace

KeyCode KeyFromName(const std::string& name) {
  static const std::map<std::string, KeyCode> names = {
      {"BackQuote", KeyCode::BackQuote}, {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space},
      {"Return", KeyCode::Return},       {"W", KeyCode::W},           {"A", KeyCode::A},
      {"S", KeyCode::S},                 {"D", KeyCode::D},           {"Up", KeyCode::Up},
      {"Down", KeyCode::Down},           {"Left", KeyCode::Left},     {"Right", KeyCode::Right},
      {"LeftShift", KeyCode::LeftShift}, {"F11", KeyCode::F11}};
  auto it = names.find(name);
  return it == names.end() ? KeyCode::None : it->second;
}

bool Input::GetMouseButtonDown(int b) { return b == 0 && S().down; }
bool Input::GetMouseButton(int b) { return b == 0 && !S().held.empty(); }
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().up; }
Vector2 Input::mousePosition() { return S().position; }
bool Input::GetKeyDown(KeyCode k) { return S().keysDown.count(k) > 0; }
bool Input::GetKey(KeyCode k) { return S().keysHeld.count(k) > 0; }

void Input::QueuePointer(PointerPhase phase, Vector2 position, int pointer) {
  S().queuedPointer.push_back({phase, position, pointer});
}
void Input::QueueKey(KeyCode key, bool down) { S().queuedKeys.emplace_back(key, down); }

std::vector<Input::PointerEvent> Input::BeginFrame() {
  State& s = S();
  s.down = s.up = false;
  s.keysDown.clear();
  // A press and release queued together still count: the key lands in keysDown but has left
  // keysHeld, so GetKeyDown is true and GetKey false that frame.
  for (auto [key, down] : s.queuedKeys) {
    // A repeated down for a key already held is not a new press. This test must come before the
    // insert below.
    if (down && !s.keysHeld.count(key)) s.keysDown.insert(key);
    if (down)
      s.keysHeld.insert(key);
    else
      s.keysHeld.erase(key);
  }
  s.queuedKeys.clear();
  for (auto& e : s.queuedPointer) {
    // The last event wins, including a tap's (-1, -1).
    s.position = e.position;
    if (e.phase == PointerPhase::Down) {
      s.down = true;
      s.held.insert(e.pointer);
    }
    if (e.phase == PointerPhase::Up) {
      s.up = true;
      s.held.erase(e.pointer);
    }
  }
  return std::exchange(s.queuedPointer, {});
}

}  // namespace engine
