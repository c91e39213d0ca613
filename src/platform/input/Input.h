// Pointer and keyboard state for this frame, fed by the backend or the headless script.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"

namespace engine {

enum class KeyCode { None, BackQuote, Escape, Space, Return, W, A, S, D, Up, Down, Left, Right, LeftShift, F11 };

// Key by name as scripts write it ("BackQuote", "Escape", "Space", ...); None when unknown.
KeyCode KeyFromName(const std::string& name);

class Input {
 public:
  // Queries, valid during the frame. The primary pointer is down while any pointer (mouse, finger) is.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();  // UI reference pixels
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);

  // Feeding, before the frame runs.
  enum class PointerPhase { Down, Move, Up };
  // `pointer` tells fingers apart: 0 is the mouse (and scripts), touches count from 1.
  struct PointerEvent {
    PointerPhase phase;
    Vector2 position;
    int pointer = 0;
  };
  static void QueuePointer(PointerPhase phase, Vector2 position, int pointer = 0);
  static void QueueKey(KeyCode key, bool down);
  // Takes the queued events into this frame's state; returns the pointer events to route.
  static std::vector<PointerEvent> BeginFrame();
};

}  // namespace engine
