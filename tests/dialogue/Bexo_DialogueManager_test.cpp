/*
 * Plays whole dialogues through Bexo_DialogueManager with simulated taps and elapsed time.
 * StartDialogue joins the lines of the given assets into one queue and shows the first; each tap
 * brings the next, and a tap after the last closes the panel and runs the completion action. Lines
 * that ring, walk a cast member off or wait for arriving characters ignore taps and go on by
 * themselves, so those tests step time to just before and just after the expected moment. Ad
 * requests and turning the cast are checked around the same start and end.
 */
#include "dialogue/Bexo_DialogueManager.h"

#include "dialogue/DialogueWorld.h"

using engine::Vector3;

class Bexo_DialogueManagerTest : public DialogueWorld {};

TEST_F(Bexo_DialogueManagerTest, LinesOfSeveralAssetsPlayAsOneDialogueAndTheEndRunsTheActionOnce) {
  OpenTrace();
  Start(Lines({"dialogues/greeting.json", nullptr, "dialogues/empty.json", "dialogues/farewell.json"}));
  EXPECT_TRUE(dialogue->isDialogueActive);
  EXPECT_TRUE(PanelOpen());
  EXPECT_FALSE(InterfaceShown());
  EXPECT_TRUE(dialogue->bg_dialogue->gameObject().activeSelf());
  EXPECT_FALSE(player->joystick->gameObject().activeSelf());
  EXPECT_EQ(Text(), "سلام! به محله‌ی ما خوش اومدی.");
  EXPECT_EQ(Voice(), "voice_1s");
  // Greeting has two lines, the null and the empty asset add none, and farewell has one: three in
  // total, of which the first is already on screen.
  EXPECT_EQ(dialogue->dialogueDetailsQueue.size(), 2u);

  // Longer than the one-second voice, so the clip has run out and the text can only still be there
  // because the line waits for a tap.
  Seconds(2);
  EXPECT_EQ(Text(), "سلام! به محله‌ی ما خوش اومدی.") << "the voice's end does not advance";
  Tap();
  EXPECT_EQ(Text(), "چه خوب که بالاخره رسیدی.");
  EXPECT_EQ(Voice(), "voice_half");
  auto& music = *game->situtational_AudioSource;
  EXPECT_EQ(music.clip->name, "music_a");
  EXPECT_TRUE(music.loop && music.isPlaying());
  Tap();
  EXPECT_EQ(Text(), "باشه، فردا دوباره حرف می‌زنیم.");
  EXPECT_EQ(Voice(), "") << "a silent line cuts the voice before it";
  EXPECT_EQ(completed, 0);

  Tap();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(dialogue->isDialogueActive);
  EXPECT_TRUE(PanelClosed());
  EXPECT_TRUE(InterfaceShown());
  EXPECT_FALSE(dialogue->bg_dialogue->gameObject().activeSelf());
  EXPECT_TRUE(player->joystick->gameObject().activeSelf());
  EXPECT_FALSE(dialogue->skeletonGraphic->gameObject().activeSelf());
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(music.isPlaying()) << "line music outlives the dialogue";
  // Neither a stray tap nor a direct EndDialogue may run the action again, so the count has to
  // stay at 1.
  Tap();
  dialogue->EndDialogue();
  EXPECT_EQ(completed, 1) << "the action runs once";

  auto lines = Traced("dialogue_line");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["speaker"], "Darvik");
  EXPECT_EQ(lines[1]["side"], "Right");
  EXPECT_EQ(lines[1]["expression"], "Khoshhal");
  EXPECT_EQ(lines[2]["speaker"], "Eskol_Neshaste");
  EXPECT_EQ(lines[2]["text"], "باشه، فردا دوباره حرف می‌زنیم.");
}

TEST_F(Bexo_DialogueManagerTest, ADialogueWithoutLinesOpensAndClosesInTheSameCall) {
  Start(Lines({"dialogues/empty.json", nullptr}));
  // No tap and no frame lies between the start and this check, so callers must expect the action
  // to run before StartDialogue returns.
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(PanelClosed());
  EXPECT_TRUE(InterfaceShown());
  EXPECT_FALSE(dialogue->isDialogueActive);
  Start({});
  EXPECT_EQ(completed, 2);
}

TEST_F(Bexo_DialogueManagerTest, ANewDialogueReplacesTheQueueAndDropsTheEarlierAction) {
  int earlier = 0;
  // Calls the manager directly, because Start would count this action into the same counter as the
  // second one.
  dialogue->StartDialogue(Lines({"dialogues/greeting.json"}), [&] { ++earlier; });
  Start(Lines({"dialogues/farewell.json"}));
  EXPECT_EQ(Text(), "باشه، فردا دوباره حرف می‌زنیم.");
  Tap();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(earlier, 0);
}

TEST_F(Bexo_DialogueManagerTest, ARingingLineClosesThePanelRingsAndGoesOnByItself) {
  Start(Lines({"dialogues/phone.json"}));
  EXPECT_EQ(Text(), "صبر کن... انگار تلفن زنگ می‌زنه.");
  EXPECT_TRUE(PanelClosed());
  EXPECT_FALSE(HolderShown());
  EXPECT_EQ(Voice(), "") << "its voice is cut in the same frame";
  EXPECT_TRUE(game->ringing_AudioSource->isPlaying());
  Tap();
  // The ring lasts 2 s. This wait plus the two frames of the tap stays below that, and the 0.6 s
  // further down goes past it.
  Seconds(1.5);
  EXPECT_EQ(Text(), "صبر کن... انگار تلفن زنگ می‌زنه.") << "taps do nothing while it rings";
  Seconds(0.6);
  EXPECT_EQ(Text(), "الو؟ بله، خودم هستم.");
  EXPECT_TRUE(PanelOpen());
  EXPECT_TRUE(HolderShown());
  EXPECT_EQ(completed, 0);
  Tap();
  EXPECT_EQ(completed, 1);

  // A ringing line at the end: the dialogue ends after the ring.
  story::Write(dir / "a" / "dialogues" / "ring_last.json", R"({"dialogueDetails": [{"isRinging": true}]})");
  Start({story::Load<Bexo_DialogueData>("dialogues/ring_last.json", dir / "a")});
  // Just short of the 2 s ring, so the count is still the 1 from the dialogue before; 0.2 s more
  // ends the ring and with it the dialogue.
  Seconds(1.9);
  EXPECT_EQ(completed, 1);
  Seconds(0.2);
  EXPECT_EQ(completed, 2);
}

TEST_F(Bexo_DialogueManagerTest, RingingThenStartingPlaysTheWholeRingFirst) {
  // The ring is checked before a frame has passed, so the coroutine has to start the sound at once
  // and only then wait.
  dialogue->StartCoroutine(
      dialogue->RingingThenStartDialogue(Lines({"dialogues/farewell.json"}), [this] { ++completed; }));
  EXPECT_TRUE(game->ringing_AudioSource->isPlaying());
  Seconds(1.9);
  EXPECT_FALSE(dialogue->isDialogueActive);
  Seconds(0.2);
  EXPECT_EQ(Text(), "باشه، فردا دوباره حرف می‌زنیم.");
  Tap();
  EXPECT_EQ(completed, 1);
}

TEST_F(Bexo_DialogueManagerTest, AMovingLineWalksItsCastMemberOffAfterTheVoiceThenGoesOn) {
  ASSERT_EQ(cast->currentSpawnedCharacters.size(), 2u);
  // A Ref of its own, because it turns false when the member is destroyed, which is how the end of
  // the walk is detected below. The plain Animator pointer next to it must not be used after that.
  engine::Ref<Bexo_CharacterBehaviour> pimsa = cast->currentSpawnedCharacters[0];
  auto* walk = pimsa->gameObject().GetComponent<engine::Animator>();
  Start(Lines({"dialogues/walk_off.json"}));
  EXPECT_EQ(Voice(), "voice_1s");
  EXPECT_FALSE(game->ringing_AudioSource->isPlaying()) << "a moving line never rings";
  Tap();
  // With the tap's two frames this is still inside the one-second voice; the next 0.2 s goes past
  // it and the walk begins.
  Seconds(0.9);
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(pimsa->transform().position(), (Vector3{2, 0, 0})) << "the voice plays out first";
  Seconds(0.2);
  EXPECT_TRUE(PanelClosed());
  EXPECT_FALSE(HolderShown());
  EXPECT_TRUE(walk->GetBool("walk"));
  // runSpeed 3 over 9.9 units: 3.3 s.
  for (int frame = 0; frame < 180; ++frame) {
    Frames(1);
    ASSERT_LE(pimsa->transform().position().z, 10.0f);
  }
  EXPECT_EQ(Text(), "من دیگه باید برم. فعلاً خداحافظ!");
  Seconds(0.4);
  EXPECT_FALSE(pimsa) << "it is gone at its mark";
  EXPECT_EQ(Text(), "خداحافظ، مواظب خودت باش.");
  EXPECT_TRUE(PanelOpen());
  EXPECT_TRUE(dialogue->inputEnabled);
  // The entry remains as an empty reference, so the indices by which lines choose their moving
  // member don't shift.
  EXPECT_EQ(cast->currentSpawnedCharacters.size(), 2u) << "its entry stays";

  // Played again, the member is gone: the line is an ordinary one and waits for a tap.
  Start(Lines({"dialogues/walk_off.json"}));
  Seconds(2);
  EXPECT_EQ(Text(), "من دیگه باید برم. فعلاً خداحافظ!");
  EXPECT_TRUE(dialogue->inputEnabled);
  Tap();
  EXPECT_EQ(Text(), "خداحافظ، مواظب خودت باش.");
}

// The cast has two members, so index 2 is one past the last. The line must then neither walk nor
// ring, although it sets isRinging too: isMoving rules the ring out even when nobody can walk.
TEST_F(Bexo_DialogueManagerTest, AMovingLineWithoutACastMemberOrMarkIsAnOrdinaryLine) {
  auto assets = dir / "a";
  story::Write(assets / "dialogues" / "far.json",
               R"({"dialogueDetails": [{"isMoving": true, "whichOneMovingIndex": 2, "isRinging": true}, {}]})");
  Start({story::Load<Bexo_DialogueData>("dialogues/far.json", assets)});
  Seconds(3);
  EXPECT_TRUE(PanelOpen());
  EXPECT_FALSE(game->ringing_AudioSource->isPlaying());
  // The second record is an empty object, which still counts as a line and waits in the queue.
  EXPECT_EQ(dialogue->dialogueDetailsQueue.size(), 1u);
  Tap();
  EXPECT_EQ(dialogue->dialogueDetailsQueue.size(), 0u);
}

TEST_F(Bexo_DialogueManagerTest, BetweenCharactersWalkInBeforeTheirLineIsShown) {
  Start(Lines({"dialogues/greeting.json", "dialogues/arrival.json"}));
  // The first tap shows greeting's second line, the second one reaches arrival's first line, which
  // is held back.
  Tap();
  Tap();
  EXPECT_TRUE(PanelClosed());
  EXPECT_FALSE(HolderShown());
  EXPECT_FALSE(dialogue->inputEnabled);
  EXPECT_EQ(Text(), "چه خوب که بالاخره رسیدی.") << "the line waits for its characters";
  // A reference to the manager's own list, so it is seen to empty later; guest is a copy, since
  // its entry leaves that list on arrival.
  auto& walking = quests->charactersBetweenDialogues_Spawned;
  ASSERT_EQ(walking.size(), 1u);
  engine::Ref<Bexo_CharacterBehaviour> guest = walking[0];
  EXPECT_GT(guest->transform().position().x, -10);
  Tap();
  EXPECT_EQ(Text(), "چه خوب که بالاخره رسیدی.");
  // betweenSpawnSpeed 4 over 7.9 units: just under 2 s.
  Seconds(2.1);
  EXPECT_EQ(Text(), "ببین کی اومده!");
  EXPECT_EQ(Voice(), "voice_1s");
  EXPECT_TRUE(PanelOpen());
  EXPECT_TRUE(HolderShown());
  EXPECT_TRUE(walking.empty());
  ASSERT_EQ(cast->previousSpawnedCharacters.size(), 1u);
  EXPECT_EQ(cast->previousSpawnedCharacters[0], guest);
  EXPECT_TRUE(guest) << "it stays until it is far from the player";
  Tap();
  EXPECT_EQ(Text(), "وای، اصلاً انتظارش رو نداشتم.");
}

TEST_F(Bexo_DialogueManagerTest, RewardedAdsAreAskedForAtTheirQuestIndices) {
  // Static, so that the lambda below can count without capturing anything.
  static int asked;
  asked = 0;
  Bexo_DialogueManager::showAds = [] { ++asked; };
  auto farewell = Lines({"dialogues/farewell.json"});
  struct Case {
    int index;
    // Index 1 reads 0 requests after the start and 1 after the end; index 20 reads 1 after the
    // start, stays at 1, and leaves the interface hidden.
    int afterStart, afterEnd;
    bool interfaceBack;
  } cases[] = {{0, 0, 0, true}, {20, 1, 0, false}, {1, 0, 1, true}, {3, 0, 1, true}, {5, 1, 0, true}, {19, 0, 0, true}};
  for (const auto& c : cases) {
    New_QuestManager::SetCurrentQuestIndex(c.index);
    asked = 0;
    Start(farewell);
    // Waits of 0.7 and 0.1 s bracket the 0.75 s delay. The second pair begins after a tap, whose
    // frames use up part of the 0.05 s margin.
    Seconds(0.7);
    EXPECT_EQ(asked, 0) << c.index;
    Seconds(0.1);
    EXPECT_EQ(asked, c.afterStart) << "0.75 s after the start, index " << c.index;
    Tap();
    EXPECT_EQ(InterfaceShown(), c.interfaceBack) << c.index;
    Seconds(0.7);
    EXPECT_EQ(asked, c.afterStart) << c.index;
    Seconds(0.1);
    EXPECT_EQ(asked, c.afterStart + c.afterEnd) << "0.75 s after the end, index " << c.index;
  }
  Bexo_DialogueManager::showAds = nullptr;
  // An index that asks after the start, so the delay does run out with no hook set.
  New_QuestManager::SetCurrentQuestIndex(20);
  Start(farewell);
  Seconds(1);
  EXPECT_TRUE(dialogue->isDialogueActive) << "without ad pacing the request is skipped";
}

TEST_F(Bexo_DialogueManagerTest, StartingTurnsTheCastTowardsThePlayer) {
  auto& members = cast->currentSpawnedCharacters;
  player->transform().SetPosition({5, 0, 0});
  // Leaves a dead entry at index 0 that the start has to step over to reach the member at index 1.
  // The frame after it lets the destruction take effect.
  world.Destroy(members[0]->gameObject());
  Frames(1);
  Start(Lines({"dialogues/farewell.json"}));
  EXPECT_EQ(members[1]->transform().rotation(), engine::Quaternion::Euler(0, 180, 0)) << "at the player's x";
  // Half a unit further along x turns the member the other way, so equal x belongs to the 180
  // degree side.
  player->transform().SetPosition({5.5f, 0, 0});
  Start(Lines({"dialogues/farewell.json"}));
  EXPECT_EQ(members[1]->transform().rotation(), engine::Quaternion::Identity());
}
