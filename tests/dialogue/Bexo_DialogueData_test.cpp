#include "dialogue/Bexo_DialogueData.h"

#include "support/GameFixture.h"
#include "support/StoryFixture.h"

using D = DialogueDetails;

class Bexo_DialogueDataTest : public GameFixture {};

TEST_F(Bexo_DialogueDataTest, LinesKeepTheirOrderFieldsAndNewRecordDefaults) {
  auto greeting = story::Load<Bexo_DialogueData>("dialogues/greeting.json");
  ASSERT_EQ(greeting->dialogueDetails.size(), 2u);
  const D& first = greeting->dialogueDetails[0];
  EXPECT_EQ(first.character, D::Character::Darvik);
  EXPECT_EQ(first.faceState, D::FaceState::Idle);  // left out: the first member
  EXPECT_FALSE(first.musicClip);
  ASSERT_TRUE(first.dialogueClip);
  EXPECT_FLOAT_EQ(first.dialogueClip->length, 1.0f);
  EXPECT_EQ(first.dialogueText, "سلام! به محله‌ی ما خوش اومدی.");
  const D& second = greeting->dialogueDetails[1];
  EXPECT_EQ(second.character, D::Character::Lutra);
  EXPECT_EQ(second.direction, D::Direction::Right);
  EXPECT_EQ(second.faceState, D::FaceState::Khoshhal);
  EXPECT_TRUE(second.isLoop);
  ASSERT_TRUE(second.musicClip);
  EXPECT_EQ(second.musicClip->name, "music_a");

  auto walk = story::Load<Bexo_DialogueData>("dialogues/walk_off.json");
  EXPECT_TRUE(walk->dialogueDetails[0].isMoving);
  EXPECT_TRUE(walk->dialogueDetails[0].isRinging);
  EXPECT_EQ(story::Load<Bexo_DialogueData>("dialogues/empty.json")->dialogueDetails.size(), 0u);
  EXPECT_EQ(story::Load<Bexo_DialogueData>("dialogues/arrival.json")->dialogueDetails[1].character, D::Character::Nubo);
}
