// One line of a dialogue asset: who speaks on which side with which face, the text, the voice,
// an optional music track, and the world action around the line.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/content/EnumNames.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/ClassInfo.h"

// The defaults describe a plain line that waits for a tap. Lines are copied into the dialogue
// queue, and the copies share their clips.
struct DialogueDetails {
  // The numeric values pick the portrait row in the dialogue manager, so the order here and there
  // must agree.
  enum class Character : int32_t {
    Darvik,
    Lutra,
    Pimsa,
    Eskol,
    Darvik_Neshaste,
    Lutra_Neshaste,
    Eskol_Neshaste,
    Kovrel,
    Nubo,
  };
  enum class Direction : int32_t { Left, Right };
  enum class FaceState : int32_t { Idle, Asabani, Narahat, Khoshhal, Tajob, Tars };

  // Makes a cast member walk off after the voice; takes precedence over isRinging.
  bool isMoving = false;
  // Used for both the current cast and the quest's movePoints: 2 sends the third member to the
  // third mark.
  int whichOneMovingIndex = 0;
  // Holds the text back until the characters between dialogues have walked in.
  bool isHavingBetweenCharacters = false;
  bool isRinging = false;
  Character character = Character::Darvik;
  Direction direction = Direction::Left;
  FaceState faceState = FaceState::Idle;
  // Applies to musicClip only; the voice does not use it.
  bool isLoop = false;
  // When empty, the music already playing is left alone.
  std::shared_ptr<const engine::AudioClip> musicClip;
  // When empty, the previous line's voice is stopped.
  std::shared_ptr<const engine::AudioClip> dialogueClip;
  std::string dialogueText;

  static void Describe(engine::ClassInfo<DialogueDetails>& c);
};

// The dialogue trace looks names up through these tables and prints "?" when none is found, so a
// new enum member needs an entry.
template <>
struct engine::EnumNames<DialogueDetails::Character> {
  using C = DialogueDetails::Character;
  static constexpr std::pair<C, const char*> values[] = {{C::Darvik, "Darvik"},
                                                         {C::Lutra, "Lutra"},
                                                         {C::Pimsa, "Pimsa"},
                                                         {C::Eskol, "Eskol"},
                                                         {C::Darvik_Neshaste, "Darvik_Neshaste"},
                                                         {C::Lutra_Neshaste, "Lutra_Neshaste"},
                                                         {C::Eskol_Neshaste, "Eskol_Neshaste"},
                                                         {C::Kovrel, "Kovrel"},
                                                         {C::Nubo, "Nubo"}};
};
template <>
struct engine::EnumNames<DialogueDetails::Direction> {
  using D = DialogueDetails::Direction;
  static constexpr std::pair<D, const char*> values[] = {{D::Left, "Left"}, {D::Right, "Right"}};
};
template <>
struct engine::EnumNames<DialogueDetails::FaceState> {
  using F = DialogueDetails::FaceState;
  static constexpr std::pair<F, const char*> values[] = {{F::Idle, "Idle"},       {F::Asabani, "Asabani"},
                                                         {F::Narahat, "Narahat"}, {F::Khoshhal, "Khoshhal"},
                                                         {F::Tajob, "Tajob"},     {F::Tars, "Tars"}};
};
