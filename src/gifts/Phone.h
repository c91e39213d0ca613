// The phone keypad: a screen of up to 20 characters, key sounds pitched per key, and dialling.
#pragma once
#include <cstddef>
#include <string>

#include "gifts/GiftsWindow.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace Quellwind {

class Phone : public engine::Component {
 public:
  static constexpr std::size_t kScreenLength = 20;

  engine::Ref<engine::GameObject> myObject;
  engine::Ref<engine::Text> screenText;
  engine::Ref<engine::AudioSource> dialButtonSoundEffect;
  engine::Ref<GiftsWindow> giftsWindow;
  // Raised with a dialled number that is not a gift code.
  engine::Event<const std::string&> OnDial;

  void Activate();
  void Deactivate();
  void CloseButton_Click() { Deactivate(); }
  // `character`: "0" to "9", "*" or "#".
  void KeypadButton_Click(const std::string& character);
  void BackSpaceButton_Click();
  void ResetButton_Click();
  void DialButton_Click();

  // 0.85 for "*" and "#", rising by 0.015 per digit.
  static float PitchOf(const std::string& character);

  static void Describe(engine::ClassInfo<Phone>& c) {
    c.Field("myObject", &Phone::myObject).Field("screenText", &Phone::screenText);
    c.Field("dialButtonSoundEffect", &Phone::dialButtonSoundEffect).Field("giftsWindow", &Phone::giftsWindow);
    c.Method("Activate", &Phone::Activate).Method("Deactivate", &Phone::Deactivate);
    c.Method("CloseButton_Click", &Phone::CloseButton_Click).Method("KeypadButton_Click", &Phone::KeypadButton_Click);
    c.Method("BackSpaceButton_Click", &Phone::BackSpaceButton_Click);
    c.Method("ResetButton_Click", &Phone::ResetButton_Click).Method("DialButton_Click", &Phone::DialButton_Click);
  }

 protected:
  void Start() override { SetScreen(""); }

 private:
  std::string Screen() const { return screenText ? screenText->text() : std::string(); }
  void SetScreen(const std::string& text);
  void PlayKeySound();
};

}  // namespace Quellwind
