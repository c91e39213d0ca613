// Sections: saved indices, quest start and its index hooks, the quest buttons, taking and ending a quest,
// cutscenes (ringing, black pages, homes, the return to town, the greeting, the ending).
#include "quests/New_QuestManager.h"

#include <algorithm>
#include <limits>

#include "cast/Bexo_CharacterManager.h"
#include "dialogue/Bexo_DialogueManager.h"
#include "dialogue/Bexo_DialogueTriggerManager.h"
#include "economy/CoinManager.h"
#include "flow/GameManager.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/store/SavedKeys.h"
#include "quests/New_QuestData.h"
#include "quests/New_QuestPanel.h"
#include "quests/Quest_TriggerPlace.h"

using engine::SavedKeys;

namespace {

// An unassigned reference is skipped, so a scene can leave out a panel and the sequences still run
// on.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
template <class C>
void ShowObjectOf(const engine::Ref<C>& component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

// The game manager is looked up afresh after every wait: a sequence never holds it across one.
void ShowBlackPage(bool shown) {
  if (GameManager* game = GameManager::Instance()) Show(game->blackPage, shown);
}

void TraceStep(const char* step) {
  if (engine::Trace::Enabled()) engine::Trace::Emit("cutscene", {{"step", step}});
}

// The on-screen interface slides away ("disappear") or back ("appear").
void SlideInterface(bool appear) {
  Bexo_DialogueManager* dialogue = Bexo_DialogueManager::Instance();
  if (!dialogue || !dialogue->animator_UI) return;
  // The two flags are set as opposites together, so the animator is not left with both true.
  dialogue->animator_UI->SetBool("appear", appear);
  dialogue->animator_UI->SetBool("disappear", !appear);
}

// Nothing here gives movement back by itself: a sequence that calls this has to arrange for
// GivePlayerControl later, or the player stays locked.
void TakePlayerControl() {
  GameManager* game = GameManager::Instance();
  if (!game || !game->player) return;
  ShowObjectOf(game->player->joystick, false);
  game->player->canMove = false;
}

void GivePlayerControl() {
  GameManager* game = GameManager::Instance();
  if (!game || !game->player) return;
  ShowObjectOf(game->player->joystick, true);
  // The input is reset before movement is allowed, so a direction held when the joystick was
  // hidden does not set the player walking.
  if (game->player->joystick) game->player->joystick->ResetInput();
  game->player->canMove = true;
}

// The completion usually carries the story on, for example to NextQuest. Without a dialogue
// manager it is not called, so whatever depends on it does not go on.
void PlayDialogue(const DialogueList& dialogues, std::function<void()> completion) {
  if (Bexo_DialogueManager* dialogue = Bexo_DialogueManager::Instance())
    dialogue->StartDialogue(dialogues, std::move(completion));
}

// Through the dialogue manager's seam to the ad pacing, which sets it while it is live.
void ShowAds() {
  TraceStep("ShowAds");
  if (Bexo_DialogueManager::showAds) Bexo_DialogueManager::showAds();
}

}  // namespace

// --- saved indices

int New_QuestManager::currentQuestIndex() {
  // Read every frame by several components: the key is made once, not per call.
  static const std::string key = "currentQuestIndex";
  return SavedKeys::GetInt(key, 0);
}
// Changes the saved value only: currentQuest keeps the old record until StartQuest reads the index
// again.
void New_QuestManager::SetCurrentQuestIndex(int value) { SavedKeys::SetInt("currentQuestIndex", value); }
// The default of -1 fails the range check in StartQuest, so a new game gets no previous record and
// therefore no greeting.
int New_QuestManager::previousQuestIndex() { return SavedKeys::GetInt("previousQuestIndex", -1); }
void New_QuestManager::SetPreviousQuestIndex(int value) { SavedKeys::SetInt("previousQuestIndex", value); }

// currentQuest and previousQuest are not listed, since StartQuest derives them from the saved
// indices.
void New_QuestManager::Describe(engine::ClassInfo<New_QuestManager>& c) {
  c.Field("questPanel", &New_QuestManager::questPanel).Field("EnterBtn", &New_QuestManager::EnterBtn);
  c.Field("BuyBtn", &New_QuestManager::BuyBtn).Field("Investigate_Btn", &New_QuestManager::Investigate_Btn);
  c.Field("Speak_Btn", &New_QuestManager::Speak_Btn);
  c.Field("currentQuestTrigger", &New_QuestManager::currentQuestTrigger);
  c.Field("questTriggerTemplate", &New_QuestManager::questTriggerTemplate);
  c.Field("currentQuestText", &New_QuestManager::currentQuestText);
  c.Field("End_questText", &New_QuestManager::End_questText).Field("quests", &New_QuestManager::quests);
  c.Method("AcceptQuest", &New_QuestManager::AcceptQuest).Method("NextQuest", &New_QuestManager::NextQuest);
}

// The ended flag has to be loaded before Start, because StartQuest branches on it first.
void New_QuestManager::Awake() {
  _refrence = this;
  isOneTimeEndedPlayed = SavedKeys::GetInt(hasPlayedKey, 0) == 1;
}

// All quest buttons begin hidden; ActivateCurrentQuestButton later shows the one that fits the
// quest.
void New_QuestManager::Start() {
  StartQuest();
  DeactivateActivateButtons();
}

// --- quest start

void New_QuestManager::StartQuest() {
  // While the ending is not yet recorded, a saved index of 21 or more is pulled back to 20 with 19
  // before it, so 25 resumes at 20. Once the ending is recorded, the index is left alone.
  if (isOneTimeEndedPlayed) {
    ShowEndLabel();
    ShowObjectOf(currentQuestTrigger, false);
  } else if (currentQuestIndex() >= 21) {
    SetCurrentQuestIndex(20);
    SetPreviousQuestIndex(19);
  }
  if (currentQuestIndex() < 0) {
    // No step of the story moves a negative index on, so the player would be left without a quest for good.
    engine::Log::Warning("currentQuestIndex " + std::to_string(currentQuestIndex()) + " is below 0; starting quest 0");
    SetCurrentQuestIndex(0);
    SetPreviousQuestIndex(-1);
  }
  const int index = currentQuestIndex();
  if (GameManager* game = GameManager::Instance(); game && game->situtational_AudioSource)
    game->situtational_AudioSource->volume = index < 20 ? 0.25f : 0.1f;
  // Together with the correction of negative values above, this test makes the index valid for
  // quests[index] below. An empty quest list also counts as past the last quest.
  if (IsPastLastQuest()) {
    if (isOneTimeEndedPlayed) return ShowEndLabel();
    // The flag is set and saved before the sequence starts, so leaving the game during the ending
    // does not make it play again next time.
    isOneTimeEndedPlayed = true;
    SavedKeys::SetInt(hasPlayedKey, 1);
    SavedKeys::Save();
    StartCoroutine(EndGame());
    return;
  }
  // An index outside the list leaves previousQuest as it was; it is not cleared.
  int previous = previousQuestIndex();
  if (previous >= 0 && previous < static_cast<int>(quests.size())) previousQuest = quests[previous];
  currentQuest = quests[index];
  // currentQuest is now null, and the button, accept and next-quest methods return early on that.
  if (!currentQuest) {
    engine::Log::Error("quests[" + std::to_string(index) + "] of the quest manager is empty; no quest starts");
    return;
  }
  if (engine::Trace::Enabled()) engine::Trace::Emit("quest_start", {{"index", index}, {"name", currentQuest->questName}});
  if (currentQuestText) currentQuestText->SetText(currentQuest->questName);
  PlaceQuestTrigger();
  // Listeners run once the new record and its trigger are in place, but before the quest's
  // characters are spawned.
  OnQuestStarted.Invoke();
  if (Bexo_CharacterManager* cast = Bexo_CharacterManager::Instance())
    cast->SpawnCharacters(currentQuest->spawnCharacters, currentQuest->spawnPoints, currentQuest->rotationSpawnPoints);
  // The hooks come last, since the greeting they may start relies on previousQuest and the saved
  // index settled above.
  RunIndexHooks(index);
}

void New_QuestManager::ShowEndLabel() {
  ShowObjectOf(End_questText, true);
  ShowObjectOf(currentQuestText, false);
}

void New_QuestManager::PlaceQuestTrigger() {
  // The old place goes first, even when no template is set, so a finished quest's trigger does not
  // linger beside the new one.
  if (currentQuestTrigger) engine::World::Get().Destroy(currentQuestTrigger->gameObject());
  currentQuestTrigger = nullptr;
  if (!questTriggerTemplate) return;
  // A template that cannot be built is reported by the loader; the quest then goes on without its place.
  engine::GameObject* made = engine::SceneLoader::Instantiate(*questTriggerTemplate, *this, currentQuest->questPos,
                                                              engine::Quaternion::Euler(currentQuest->questRotation));
  // The trigger may sit on a child of the template's root, and the search is told to include
  // inactive objects. If the build fails, the reference stays null.
  if (made) currentQuestTrigger = made->GetComponentInChildren<Quest_TriggerPlace>(true);
}

void New_QuestManager::RunIndexHooks(int index) {
  if (index == 2)
    if (GameManager* game = GameManager::Instance()) Show(game->qotbTutorial, true);
  // At these indices the quest opens with the greeting of the one before it: quest 9, for
  // instance, plays the return dialogue stored in the record at the previous index, usually 8.
  if (index == 1 || index == 9 || index == 12 || index == 16 || index == 19) {
    StartCoroutine(AfterChangeSceneDialogue());
    return;
  }
  if (index == 17)
    if (Bexo_DialogueTriggerManager* triggers = Bexo_DialogueTriggerManager::Instance()) triggers->ShowCurrentTrigger();
}

// --- quest buttons

void New_QuestManager::ActivateCurrentQuestButton() {
  if (!currentQuest) return;
  using Type = New_QuestData::QuestType;
  const Type type = currentQuest->questActivateButton;
  // The enum is stored as an int32_t and can hold a number outside its names; such a value leaves
  // the buttons as they are. None passes this test and hides all four.
  if (type != Type::None && type != Type::Enter && type != Type::Buy && type != Type::Investigate && type != Type::Speak)
    return;
  ShowObjectOf(EnterBtn, type == Type::Enter);
  ShowObjectOf(BuyBtn, type == Type::Buy);
  ShowObjectOf(Investigate_Btn, type == Type::Investigate);
  ShowObjectOf(Speak_Btn, type == Type::Speak);
}

void New_QuestManager::DeactivateActivateButtons() {
  for (auto* button : {&EnterBtn, &BuyBtn, &Investigate_Btn, &Speak_Btn}) ShowObjectOf(*button, false);
}

// --- taking and ending a quest

void New_QuestManager::AcceptQuest() {
  // The order of the tests below decides the outcome: price first, then ringing, then the black
  // page with its caption, then the plain black page, and last a bare dialogue.
  if (IsPastLastQuest() || !currentQuest) return;
  CoinManager* purse = CoinManager::Instance();
  GameManager* game = GameManager::Instance();
  const int price = currentQuest->coinRequirement;
  if (questPanel) questPanel->ClosePanel();
  // Having exactly the price is enough: 50 coins pay for a quest of 50, while 49 lead to the shop.
  // A missing purse is treated as too little money.
  if (!purse || purse->Coins() < price) {
    // Looks the game manager up when it runs, because it may be called only after a dialogue has
    // ended.
    auto openShop = [] {
      if (GameManager* g = GameManager::Instance()) Show(g->shopPanel, true);
    };
    if (currentQuest->dontHaveEnoughCoinDialogues.empty()) return openShop();
    return PlayDialogue(currentQuest->dontHaveEnoughCoinDialogues, openShop);
  }
  purse->DecreaseCoin(price);
  if (game && game->acceptQuest_AudioSource) game->acceptQuest_AudioSource->Play();
  // Without after-buy dialogues the quest ends at once, so its ringing, black page and home flags
  // have no effect on this path.
  if (currentQuest->afterBuyDialogues.empty()) return NextQuest();
  if (currentQuest->isRingingAfterBuy) return StartCoroutine(RingingThenStartDialogue());
  if (currentQuest->isBlackPageAppear && currentQuest->isAfterWhileAppear)
    return StartCoroutine(ActiveBlackPageAndAfterWhileTextObj());
  if (currentQuest->isBlackPageAppear) return StartCoroutine(BlackPageAppearThenStartDialogue());
  PlayDialogue(currentQuest->afterBuyDialogues, [this] { NextQuest(); });
}

void New_QuestManager::NextQuest() {
  if (IsPastLastQuest()) {
    if (GameManager* game = GameManager::Instance()) Show(game->endGamePanel, true);
    return;
  }
  if (!currentQuest) return;
  if (currentQuest->isFollowing) PostQuestActions(*currentQuest);
  Bexo_CharacterManager* cast = Bexo_CharacterManager::Instance();
  // With movement asked for, the indices advance only when the move reports completion, so the old
  // quest stays current while its characters walk. If the cast or the points are missing, the
  // story goes on directly.
  if (currentQuest->isMoving && cast && !cast->currentSpawnedCharacters.empty() && !currentQuest->movePoints.empty()) {
    cast->MoveCharacters(cast->currentSpawnedCharacters, currentQuest->movePoints, [this] { AdvanceAndStart(); });
    return;
  }
  AdvanceAndStart();
}

void New_QuestManager::AdvanceAndStart() {
  // Both indices are stored before StartQuest reads them back: 4 with 3 before it becomes 5 with 4
  // before it.
  SetCurrentQuestIndex(currentQuestIndex() + 1);
  // A stored index at the top of the range stays there rather than overflow.
  SetPreviousQuestIndex(std::min(previousQuestIndex(), std::numeric_limits<int>::max() - 1) + 1);
  // The current cast is added to the previous list before StartQuest spawns the next one, while
  // the current list still holds the finished quest's characters.
  if (Bexo_CharacterManager* cast = Bexo_CharacterManager::Instance())
    cast->previousSpawnedCharacters.insert(cast->previousSpawnedCharacters.end(), cast->currentSpawnedCharacters.begin(),
                                           cast->currentSpawnedCharacters.end());
  StartQuest();
}

void New_QuestManager::PostQuestActions(const New_QuestData& questData) {
  // Tested here as well as in NextQuest, since this method is public and can be called with
  // another record.
  if (!questData.isFollowing) return;
  if (Bexo_CharacterManager* cast = Bexo_CharacterManager::Instance()) cast->ActivateFollowingOnCharacter(0, 11.0f);
}

void New_QuestManager::SpawnAndMoveCharactersBetweenDialogues(std::function<void()> completion) {
  Bexo_CharacterManager* cast = Bexo_CharacterManager::Instance();
  const New_QuestData* quest = currentQuest.get();
  size_t n = quest ? quest->charactersBetweenDialogues.size() : 0;
  // The spawn points, go points and rotations are matched to the characters by position, so all
  // four lists need the same length. With three characters and two go points, nobody is spawned
  // and the completion runs at once, which keeps the story moving.
  if (!cast || !quest || quest->charactersBetweenSpawnPoints.size() != n || quest->charactersBetweenGoPoint.size() != n ||
      quest->charactersBetweenRotationPoints.size() != n) {
    if (completion) completion();
    return;
  }
  cast->SpawnBetweenCharacters(quest->charactersBetweenDialogues, quest->charactersBetweenSpawnPoints,
                               quest->charactersBetweenRotationPoints);
  cast->MoveBetweenCharacters(charactersBetweenDialogues_Spawned, quest->charactersBetweenGoPoint, std::move(completion));
}

// --- cutscenes

engine::Sequence New_QuestManager::RingingThenStartDialogue() {
  TraceStep("RingingThenStartDialogue");
  GameManager* game = GameManager::Instance();
  if (!game) co_return;
  // Stays 0 when there is no source or no clip, so the dialogue then follows without time for a
  // ring.
  float ring = 0;
  if (game->ringing_AudioSource) {
    game->ringing_AudioSource->Play();
    if (game->ringing_AudioSource->clip) ring = game->ringing_AudioSource->clip->length;
  }
  TakePlayerControl();
  if (game->player) game->player->StopMovement();
  co_await engine::Wait(ring);
  // Control comes back before NextQuest, because the next quest may open with a greeting that
  // takes it away again; in the other order that lock could be undone.
  PlayDialogue(currentQuest->afterBuyDialogues, [this] {
    GivePlayerControl();
    NextQuest();
  });
}

engine::Sequence New_QuestManager::BlackPageAppearThenStartDialogue() {
  TraceStep("BlackPageAppearThenStartDialogue");
  GameManager* game = GameManager::Instance();
  if (!game || !currentQuest) co_return;
  const int index = currentQuestIndex();
  // Here the game manager's own sequence takes over. It is started on the game manager, so it does
  // not end with this component, and no dialogue or NextQuest follows from this method.
  if (index == 10) {
    TraceStep("zarn_yard_sound_effect");
    SlideInterface(false);
    game->StartCoroutine(game->ZarnYardWithSoundEffect());
    co_return;
  }
  if (index == 22) {
    TraceStep("nothing_at_22");
    co_return;
  }
  Show(game->blackPage, true);
  co_await engine::Wait(2.15);
  game = GameManager::Instance();
  if (!game) co_return;
  // The record current after the wait decides; held here so it outlives any change during the next wait.
  const std::shared_ptr<const New_QuestData> record = currentQuest;
  const New_QuestData& quest = *record;
  // Several flags may be set on one record, and the first match wins: isAtHome_ZARN or isEndPart,
  // then isEndPart_Inner, then the own yard, then the own inner rooms. With none set, the
  // after-buy dialogue plays.
  if (quest.isAtHome_ZARN || quest.isEndPart) {
    TraceStep(quest.isAtHome_ZARN ? "zarn_yard" : "end_part");
    // Only an end part without isAtHome_ZARN moves the saved index on, from 14 to 15 for example.
    // The previous index and currentQuest stay as they are, and StartQuest is not called here.
    if (!quest.isAtHome_ZARN) SetCurrentQuestIndex(currentQuestIndex() + 1);
    Show(game->blackPage, false);
    game->Load_ZarnHomeScene();
    SlideInterface(false);
  } else if (quest.isEndPart_Inner) {
    TraceStep("zarn_inner");
    Show(game->blackPage, true);
    // A second wait under the same page makes 4.3 in all before the scene is loaded, so the game
    // manager has to be fetched again.
    co_await engine::Wait(2.15);
    if (!(game = GameManager::Instance())) co_return;
    game->Load_ZarnInnerHomeScene();
    Show(game->blackPage, false);
    SlideInterface(false);
  } else if (quest.isAtHome_Yard) {
    TraceStep("own_yard");
    Show(game->blackPage, false);
    game->Load_YardScene();
    PlayDialogue(quest.yardDialogues, [this] { HomeDialogueDone(true); });
  } else if (quest.isAtHome_Inner) {
    TraceStep("own_inner");
    Show(game->blackPage, false);
    game->Load_HomeInnerScene();
    PlayDialogue(quest.innerDialogues, [this] { HomeDialogueDone(false); });
  } else {
    TraceStep("after_buy_dialogue");
    Show(game->blackPage, false);
    PlayDialogue(quest.afterBuyDialogues, [this] { NextQuest(); });
  }
}

void New_QuestManager::HomeDialogueDone(bool yard) {
  // This sequence reaches NextQuest only after its own wait, so the checks below still see the
  // quest whose dialogue has just ended.
  StartCoroutine(AnyHomeBlackPage());
  if (!currentQuest) return;
  // The record before the current one decides whether a greeting follows, and that same record
  // supplies the greeting's lines.
  const bool flag = previousQuest && previousQuest->isActiveAfterChangeScene;
  Bexo_DialogueTriggerManager* triggers = Bexo_DialogueTriggerManager::Instance();
  if (currentQuest->isDialogueTrigger) {
    // Without a greeting to follow, the yard shows only a ringing trigger; the inner rooms show any.
    bool show = flag || !yard || currentQuest->isRinging;
    if (show && triggers) triggers->ShowCurrentTrigger();
  }
  if (flag) StartCoroutine(AfterChangeSceneDialogue());
}

engine::Sequence New_QuestManager::HomeTransitionWithDialogues() {
  // Needs both home flags: the yard dialogue plays to its end, then the inner one, each behind its
  // own black page.
  if (!currentQuest || !currentQuest->isAtHome_Yard || !currentQuest->isAtHome_Inner) co_return;
  TraceStep("HomeTransitionWithDialogues");
  // A copy of the pointer keeps the record alive across the waits, even if currentQuest changes
  // meanwhile.
  auto quest = currentQuest;
  ShowBlackPage(true);
  co_await engine::Wait(2.15);
  ShowBlackPage(false);
  if (GameManager* game = GameManager::Instance()) game->Load_YardScene();
  // Flags the dialogue sets are shared, so a completion after this sequence has ended writes nowhere dead.
  auto yardDone = std::make_shared<bool>(false);
  PlayDialogue(quest->yardDialogues, [yardDone] { *yardDone = true; });
  auto yardOver = [yardDone] { return *yardDone; };
  // Holds the move indoors until the yard dialogue reports its end, so the two dialogues do not
  // overlap.
  co_await engine::WaitUntil(yardOver);
  ShowBlackPage(true);
  co_await engine::Wait(2.15);
  ShowBlackPage(false);
  if (GameManager* game = GameManager::Instance()) game->Load_HomeInnerScene();
  auto innerDone = std::make_shared<bool>(false);
  PlayDialogue(quest->innerDialogues, [innerDone] {
    // The index is read when the dialogue ends, and the call comes before the flag that lets the
    // sequence go on to the return.
    if (currentQuestIndex() == 15) ShowAds();
    *innerDone = true;
  });
  auto innerOver = [innerDone] { return *innerDone; };
  co_await engine::WaitUntil(innerOver);
  StartCoroutine(AnyHomeBlackPage());
}

engine::Sequence New_QuestManager::AnyHomeBlackPage() {
  TraceStep("AnyHomeBlackPage");
  ShowBlackPage(true);
  co_await engine::Wait(2.1);
  // The camera is switched back on and the page hidden before the scene load, while this game
  // manager is still the one in use.
  if (GameManager* game = GameManager::Instance()) {
    if (game->initialCameraSetup && game->initialCameraSetup->initialCamera)
      game->initialCameraSetup->initialCamera->gameObject().SetActive(true);
    Show(game->blackPage, false);
  }
  engine::SceneManager::LoadScene("Gameplay");
  // The manager is looked up again because loading a scene may have replaced this one; NextQuest
  // has to run on the live instance.
  if (New_QuestManager* quests = Instance()) quests->NextQuest();
}

engine::Sequence New_QuestManager::AfterChangeSceneDialogue() {
  TraceStep("AfterChangeSceneDialogue");
  SlideInterface(false);
  TakePlayerControl();
  co_await engine::Wait(2.8);
  // Runs at the end of the greeting, or at once without one. Of the indices that StartQuest greets
  // at, 1, 12 and 16 move straight on, while 9 and 19 only return control. The next indices, 2, 13
  // and 17, open with no greeting, so giving control back after NextQuest does not undo a new
  // lock.
  auto done = [this] {
    int index = currentQuestIndex();
    if (index == 11 || index == 15) ShowAds();
    if (index == 1 || index == 12 || index == 16) NextQuest();
    GivePlayerControl();
  };
  // With no earlier record there are no lines to play, so the closing steps run directly and the
  // player is not left locked.
  if (!previousQuest) {
    done();
    co_return;
  }
  TraceStep("greeting");
  PlayDialogue(previousQuest->backToGameplayFromAnyHome, done);
}

engine::Sequence New_QuestManager::ActiveBlackPageAndAfterWhileTextObj() {
  TraceStep("ActiveBlackPageAndAfterWhileTextObj");
  // Both sequences run side by side: the caption appears after 0.8 and goes with the page at 2.5,
  // so it is visible for about 1.7. Raising the first wait above 2.5 would show the caption after
  // it was meant to be hidden.
  StartCoroutine(ActiveTrueBlackPageWithDelay());
  co_await engine::Wait(2.5);
  if (GameManager* game = GameManager::Instance()) {
    Show(game->blackPage, false);
    Show(game->afterWhileText_Object, false);
  }
  // Checked again after the wait, since the quest may have changed or gone by then.
  if (currentQuest) PlayDialogue(currentQuest->afterBuyDialogues, [this] { NextQuest(); });
}

engine::Sequence New_QuestManager::ActiveTrueBlackPageWithDelay() {
  ShowBlackPage(true);
  co_await engine::Wait(0.8);
  TraceStep("after_while_caption");
  // Hiding the caption is left to the sequence that started this one.
  if (GameManager* game = GameManager::Instance()) Show(game->afterWhileText_Object, true);
}

engine::Sequence New_QuestManager::EndGame() {
  TraceStep("EndGame");
  if (GameManager* game = GameManager::Instance()) {
    Show(game->endGamePanel, true);
    // The volume change runs beside this sequence rather than being awaited, and it is hosted on
    // this manager, so it ends with it.
    StartCoroutine(game->IncreaseEndingVolume(game->situtational_AudioSource, 0.5f, 2.5f));
  }
  co_await engine::Wait(3.8);
}
