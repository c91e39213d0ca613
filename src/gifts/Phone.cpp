// The phone keypad's keys, screen and dial button.
#include "gifts/Phone.h"

#include "platform/core/Log.h"

namespace Quellwind {
namespace {

// Characters, not bytes: a multi-byte character from content counts once and is erased whole.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// Counts lead bytes only: "é" is the two bytes C3 A9, and A9 is a continuation byte, so it adds 1.
std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  for (char byte : text) count += StartsCharacter(byte);
  return count;
}

// Drops the trailing continuation bytes first, then the lead byte they belong to; an empty text
// stays empty.
void EraseLastCharacter(std::string& text) {
  while (!text.empty() && !StartsCharacter(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

void Phone::Activate() {
  if (giftsWindow) giftsWindow->Deactivate();
  SetScreen("");
  if (myObject) myObject->SetActive(true);
}

void Phone::Deactivate() {
  if (myObject) myObject->SetActive(false);
}

void Phone::KeypadButton_Click(const std::string& character) {
  std::string screen = Screen();
  // Tested before appending, so the 20th character still goes in and the 21st is refused without a
  // sound.
  if (CharacterCount(screen) >= kScreenLength) {
    engine::Log::Info("screen is full");
    return;
  }
  SetScreen(screen + character);
  // Set before the sound starts, because all keys share this one source; backspace and reset play
  // at the last key's pitch.
  if (dialButtonSoundEffect) dialButtonSoundEffect->pitch = PitchOf(character);
  PlayKeySound();
}

void Phone::BackSpaceButton_Click() {
  std::string screen = Screen();
  if (screen.empty()) return;
  EraseLastCharacter(screen);
  SetScreen(screen);
  PlayKeySound();
}

void Phone::ResetButton_Click() {
  SetScreen("");
  PlayKeySound();
}

void Phone::DialButton_Click() {
  std::string number = Screen();
  // Only a leading star marks a gift code, and it is passed on with the star: "*12" goes to the
  // gifts window, "12*" to OnDial.
  if (number.starts_with('*')) {
    if (giftsWindow) giftsWindow->Activate(number);
    return;
  }
  OnDial.Invoke(number);
}

float Phone::PitchOf(const std::string& character) {
  // "7" gives 0.85 + 0.015 * 7 = 0.955; "0" sounds like "*".
  if (character.size() == 1 && character[0] >= '0' && character[0] <= '9')
    return 0.85f + 0.015f * static_cast<float>(character[0] - '0');
  return 0.85f;
}

void Phone::SetScreen(const std::string& text) {
  if (screenText) screenText->SetText(text);
}

void Phone::PlayKeySound() {
  if (dialButtonSoundEffect) dialButtonSoundEffect->Play();
}

}  // namespace Quellwind
