/*
 * Checks how dialogue JSON becomes a Bexo_DialogueData record, for files that load and files that
 * don't. The first test loads fixture dialogues and reads the lines back by index, so order,
 * defaults and asset references are all visible. The second writes broken files into a temporary
 * asset root, loads each one and compares the text of the ContentError, which has to lead to the
 * file and the field inside it.
 */
#include "dialogue/Bexo_DialogueData.h"

#include <gmock/gmock.h>

#include "platform/content/ContentError.h"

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
  // An ASSERT, because the next line dereferences the clip and a null one would end the whole test
  // run.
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

TEST_F(Bexo_DialogueDataTest, BrokenFilesStopTheLoadNamingFileAndPath) {
  const std::filesystem::path assets = dir / "assets";
  // Has to exist on disk, so that the row naming it gets past the "does not exist" check and fails
  // on the sound's content instead; audio/none.wav is deliberately not written.
  story::Write(assets / "audio/noise.wav", "RIFF but nothing after it");
  // The error is only the fragment after the file name. In the second row the text is 44
  // characters long, so the parser stops at column 45, just past its end; element 0 was already
  // closed, which is why the path says dialogueDetails[1].
  struct Case {
    std::string file, error;
  } cases[] = {
      {"", "ref: assets/dialogues/d0.json: not valid JSON: parse error at line 1, column 1"},
      {R"({"dialogueDetails": [{"character": "Darvik"})", "dialogueDetails[1]: not valid JSON: parse error at line 1, column 45"},
      {"[{}]", "expected an object"},
      {R"({"dialogueDetails": {}})", "dialogueDetails: expected an array"},
      {R"({"dialogueDetails": [{"character": "Nobody"}]})", "dialogueDetails[0].character: unknown name \"Nobody\"; valid: "},
      {R"({"dialogueDetails": [{"direction": 7}]})", "dialogueDetails[0].direction: 7 is not a value; valid: "},
      {R"({"dialogueDetails": [{"dialogueText": 5}]})", "dialogueDetails[0].dialogueText: expected"},
      {"{\"dialogueDetails\": [{\"dialogueText\": \"\xff\"}]}", "dialogueDetails[0].dialogueText: not valid JSON"},
      {R"({"dialogueDetails": [{"isLoop": "yes"}]})", "dialogueDetails[0].isLoop: expected true or false"},
      {R"({"dialogueDetails": [{"dialogueText": "a", "mood": 1}]})", "dialogueDetails[0].mood: unknown field"},
      {R"({"lines": []})", "lines: unknown field"},
      {R"({"dialogueDetails": [{"musicClip": "audio/none.wav"}]})", "dialogueDetails[0].musicClip: asset \"audio/none.wav\" does not exist"},
      {R"({"dialogueDetails": [{"musicClip": "audio/noise.wav"}]})", "dialogueDetails[0].musicClip: "},
      {R"({"dialogueDetails": [{"dialogueClip": "../outside.wav"}]})", "dialogueDetails[0].dialogueClip: asset path \"../outside.wav\" leaves"},
  };
  // Numbers the files from 0. The first row spells out d0.json in its expected text, so it must
  // stay first.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::string name = "dialogues/d" + std::to_string(n++) + ".json";  // a fresh name: the cache keeps what loaded
    story::Write(assets / name, c.file);
    // Stays empty when a load does not throw, and an empty string fails both substring checks
    // below, so a broken file that loads is reported too.
    std::string error;
    try {
      story::Load<Bexo_DialogueData>(name, assets);
    } catch (const engine::ContentError& e) {
      error = e.what();
    }
    EXPECT_THAT(error, ::testing::HasSubstr("assets/" + name + ": "));
    EXPECT_THAT(error, ::testing::HasSubstr(c.error));
  }
}
