// Slides a UI rectangle out of view and back as a bool parameter of its object's Animator says: the dialogue
// panel comes in on "isOpen", the on-screen interface goes out on "disappear". Out of view it catches no pointer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace engine {

class Animator;
class Graphic;

class UiSlide : public Component {
 public:
  std::string shownWhen = "isOpen";  // the Animator's bool that shows the rectangle
  std::string hiddenWhen;            // or, when set, the bool that hides it (shown until then)
  Vector2 hiddenOffset{0, 400};      // where it rests when hidden, from its authored place, in UI pixels
  float seconds = 0.25f;             // the length of one slide, in game time

  // How far in view it is: 0 hidden, 1 shown.
  float shown() const { return amount; }

  static void Describe(ClassInfo<UiSlide>& c) {
    c.Field("shownWhen", &UiSlide::shownWhen).Field("hiddenWhen", &UiSlide::hiddenWhen);
    c.Field("hiddenOffset", &UiSlide::hiddenOffset).Field("seconds", &UiSlide::seconds);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  float Target();
  const bool* Flag();
  void Place();
  Vector2 home;
  float amount = 0;
  std::vector<Ref<Graphic>> catchers;  // the pictures that take taps when shown, as authored
  // Its object's animator and the bool it reads, as last looked up: good while the hierarchy's version holds
  // and the animator lives.
  Ref<Animator> animator;
  Animator* found = nullptr;
  const bool* flag = nullptr;
  uint64_t foundAtVersion = 0;
};

}  // namespace engine
