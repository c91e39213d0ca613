// The small message box and its helpers: the trigger, the proximity marker and the self-removing object.
#include "dialogue/DialogManager.h"

#include "dialogue/DialogDestroy.h"
#include "dialogue/DialogTrigger.h"
#include "dialogue/DialogueBox.h"
#include "platform/input/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"
#include "support/StoryFixture.h"

class DialogManagerTest : public GameFixture {
 protected:
  // Builds a box whose own start-up has not run yet; a test decides when by calling Frames(1).
  // With complete set to false dialogImage stays null, which is the missing widget of the broken
  // case.
  DialogManager* Box(bool complete = true) {
    engine::GameObject* go = Make("Box");
    auto* box = go->AddComponent<DialogManager>();
    box->DialogSystem = Make("System");
    box->text = Make("Text", box->DialogSystem.Get())->AddComponent<engine::Text>();
    box->skipButton = Make("Skip", box->DialogSystem.Get())->AddComponent<engine::Button>();
    engine::GameObject* picture = Make("Picture", box->DialogSystem.Get());
    picture->AddComponent<engine::RectTransform>();
    if (complete) box->dialogImage = picture->AddComponent<engine::Image>();
    return box;
  }
  // Three shapes of message: sound and picture, neither, and sound alone. Stepping through them
  // shows whether something is left over from the message before.
  std::vector<DialogData> Messages() {
    auto voice = story::Load<engine::AudioClip>("audio/voice_1s.wav");
    auto picture = story::Load<engine::Sprite>("sprites/quest.png");
    return {{"سلام، چطوری؟", voice, picture}, {"امروز هوا خیلی خوبه.", nullptr, nullptr}, {"خداحافظ!", voice, nullptr}};
  }
};

TEST_F(DialogManagerTest, SkipStepsThroughTheMessagesAndClosesAfterTheLast) {
  DialogManager* box = Box();
  // The first frame runs the box's start-up, which hides the system, creates the audio source,
  // sizes the picture and binds the skip button.
  Frames(1);
  EXPECT_FALSE(box->DialogSystem->activeSelf());
  ASSERT_TRUE(box->audioSource);
  EXPECT_EQ(box->dialogImage->gameObject().GetComponent<engine::RectTransform>()->sizeDelta,
            (engine::Vector2{250, 250}));

  box->ShowMessage(Messages());
  EXPECT_TRUE(box->DialogSystem->activeSelf());
  EXPECT_EQ(box->text->text(), "سلام، چطوری؟");
  EXPECT_TRUE(box->audioSource->isPlaying());
  EXPECT_TRUE(box->dialogImage->sprite);
  box->skipButton->Click();
  EXPECT_EQ(box->text->text(), "امروز هوا خیلی خوبه.");
  // A message without a picture has to clear the sprite of the one before.
  EXPECT_FALSE(box->dialogImage->sprite);
  box->skipButton->Click();
  EXPECT_EQ(box->text->text(), "خداحافظ!");
  box->skipButton->Click();
  EXPECT_FALSE(box->DialogSystem->activeSelf());

  box->ShowMessage(Messages());
  box->skipButton->Click();
  box->ShowMessage(Messages());
  EXPECT_EQ(box->text->text(), "سلام، چطوری؟") << "a new series starts from its first message";
  // The index points to the message that comes next, so it is 1 while the first, at index 0, is
  // shown.
  EXPECT_EQ(box->currentMessageIndex, 1);
  box->ShowMessage({});
  EXPECT_TRUE(box->DialogSystem->activeSelf()) << "an empty series changes nothing else";
  EXPECT_EQ(box->currentMessageIndex, 1);
}

TEST_F(DialogManagerTest, ABoxWithoutItsWidgetsOrNotStartedYet) {
  DialogManager* early = Box();
  // No frame has run since Box(), so there is no audio source yet and showing a message has to
  // cope with that.
  early->ShowMessage(Messages());
  EXPECT_EQ(early->text->text(), "سلام، چطوری؟") << "shown, without its sound";
  EXPECT_FALSE(early->audioSource);

  DialogManager* broken = Box(false);
  Frames(1);
  // With a widget missing, start-up does nothing at all: the system is not hidden, no source is
  // made and the button stays without a handler.
  EXPECT_TRUE(broken->DialogSystem->activeSelf());
  EXPECT_FALSE(broken->audioSource);
  broken->skipButton->Click();
  EXPECT_EQ(broken->text->text(), "") << "the skip button was never bound";
}

TEST_F(DialogManagerTest, TheTriggerOpensTheBoxWithItsOwnMessages) {
  DialogManager* box = Box();
  auto* trigger = Make("Speaker")->AddComponent<DialogTrigger>();
  trigger->dialogDataArray = Messages();
  // Without a manager the trigger does nothing; the box's text is still empty afterwards.
  trigger->TriggerDialog();
  EXPECT_EQ(box->text->text(), "");
  trigger->dialogManager = box;
  Frames(1);
  trigger->TriggerDialog();
  EXPECT_EQ(box->text->text(), "سلام، چطوری؟");
}

TEST_F(DialogManagerTest, TheMarkerShowsOnlyWhileTheObjectIsStrictlyNearer) {
  engine::GameObject* marker = Make("Marker");
  auto* look = marker->AddComponent<engine::Renderer>();
  auto* near = marker->AddComponent<DialogueBox>();
  // Click is the object whose distance to the marker is measured. The limit is 5 and excludes 5
  // itself; 4.9 along y shows the marker, so height counts as well as x.
  near->Click = Make("Player");
  near->Click->transform.SetPosition({5, 0, 0});
  Frames(1);
  EXPECT_FALSE(look->enabled()) << "exactly 5 away";
  near->Click->transform.SetPosition({0, 4.9f, 0});
  Frames(1);
  EXPECT_TRUE(look->enabled());
}

TEST_F(DialogManagerTest, ATappedObjectRemovesItself) {
  // A Ref, since it can still be tested after the object is gone. Removal is looked for one frame
  // after the tap, not in the same call.
  engine::Ref<engine::GameObject> note = Make("Note");
  note->AddComponent<DialogDestroy>();
  Frames(1);
  engine::PointerRouter::TapObject(*note);
  Frames(1);
  EXPECT_FALSE(note);
}
