// One line of a dialogue asset: who speaks on which side with which face, the text, the voice,
// an optional music track, and the world action around the line.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "content/NamedEnum.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/ClassInfo.h"

struct DialogueDetails {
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

  bool isMoving = false;
  int whichOneMovingIndex = 0;
  bool isHavingBetweenCharacters = false;
  bool isRinging = false;
  Character character = Character::Darvik;
  Direction direction = Direction::Left;
  FaceState faceState = FaceState::Idle;
  bool isLoop = false;
  std::shared_ptr<const engine::AudioClip> musicClip;
  std::shared_ptr<const engine::AudioClip> dialogueClip;
  std::string dialogueText;

  static void Describe(engine::ClassInfo<DialogueDetails>& c);
};

template <>
struct content::EnumNames<DialogueDetails::Character> {
  static constexpr std::array<std::string_view, 9> value{
      "Darvik", "Lutra", "Pimsa", "Eskol", "Darvik_Neshaste", "Lutra_Neshaste", "Eskol_Neshaste", "Kovrel", "Nubo"};
};
template <>
struct content::EnumNames<DialogueDetails::Direction> {
  static constexpr std::array<std::string_view, 2> value{"Left", "Right"};
};
template <>
struct content::EnumNames<DialogueDetails::FaceState> {
  static constexpr std::array<std::string_view, 6> value{"Idle", "Asabani", "Narahat", "Khoshhal", "Tajob", "Tars"};
};
template <>
struct engine::FieldCodec<DialogueDetails::Character> : content::NamedEnumCodec<DialogueDetails::Character> {};
template <>
struct engine::FieldCodec<DialogueDetails::Direction> : content::NamedEnumCodec<DialogueDetails::Direction> {};
template <>
struct engine::FieldCodec<DialogueDetails::FaceState> : content::NamedEnumCodec<DialogueDetails::FaceState> {};
