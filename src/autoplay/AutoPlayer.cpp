#include "autoplay/AutoPlayer.h"

#include <cstdio>

#include "autoplay/StreetMap.h"
#include "dialogue/Bexo_DialogueManager.h"
#include "dialogue/Bexo_DialogueTriggerManager.h"
#include "dialogue/New_DialogueTrigger.h"
#include "economy/New_InGameAdsNetwork.h"
#include "homes/Zarn_HomeManager.h"
#include "homes/Zarn_YardManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/host/Application.h"
#include "platform/store/SavedKeys.h"
#include "platform/ui/Button.h"
#include "player/PlayerMovement.h"
#include "quests/New_QuestData.h"
#include "quests/New_QuestManager.h"
#include "quests/Quest_TriggerPlace.h"
#include "work/GameplayManager.h"
#include "work/Gameplay_Capacity.h"

using engine::ScriptLine;
using engine::Vector3;
using Line = std::optional<ScriptLine>;

namespace {

// A player's pace: a look at the screen and an input about five times a second.
constexpr double kActEvery = 0.2;
// No new quest, no coin earned and no scene changed in this much game time: the story is stuck.
constexpr double kStuckAfter = 300;
// Moved less than this in this long while pushing: blocked; then a sidestep of this long.
constexpr float kBlockedBelow = 0.3f;
constexpr double kBlockedFor = 0.8, kSidestepFor = 0.8;
constexpr float kSlowWithin = 2.5f, kThere = 0.5f;
// Standing this long in a work place (the post, a drop-off) with nothing happening: out of its zone and in
// again, as a player would. A drop-off beside the post is entered while refilling, so only a new entry
// delivers there.
constexpr double kRefillWait = 2.0;
// The third quest is the work tutorial's three deliveries.
constexpr int kDeliveriesQuest = 3;
const char* const kQuestButtons[] = {"Canvas/Hud/EnterBtn", "Canvas/Hud/BuyBtn", "Canvas/Hud/InvestigateBtn",
                                     "Canvas/Hud/SpeakBtn"};

ScriptLine Click(std::string_view path) { return {ScriptLine::Kind::Click, 0, std::string(path)}; }
ScriptLine Tap() { return {ScriptLine::Kind::Tap, 0, ""}; }
ScriptLine Stick(Vector3 d) { return {ScriptLine::Kind::Stick, 0, "", d.x, d.z}; }

// The path a script names an object by: its scene, then the names from the scene's root.
std::string PathOf(const engine::GameObject& go) {
  std::string path = go.name;
  for (auto* t = go.transform.parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return go.scene().name() + ":" + path;
}

std::string LoadedScenes(const engine::World& world) {
  std::string names;
  for (const auto& s : world.LoadedScenes()) names += (names.empty() ? "" : "+") + s->name();
  return names;
}

// Whether LoadedScenes(world) would be `names`, without building it every frame.
bool SameScenes(const engine::World& world, std::string_view names) {
  size_t joined = 0;
  for (const auto& s : world.LoadedScenes()) {
    if (joined > 0) {
      if (!names.starts_with('+')) return false;
      names.remove_prefix(1), ++joined;
    }
    if (!names.starts_with(s->name())) return false;
    names.remove_prefix(s->name().size()), joined += s->name().size();
  }
  return names.empty();
}

bool OpensACutscene(const New_QuestData& q) {
  return q.isAtHome_Yard || q.isAtHome_Inner || q.isAtHome_ZARN || q.isEndPart || q.isOnlyDialogue;
}

}  // namespace

std::vector<ScriptLine> AutoPlayer::Decide() {
  const double now = engine::Time::unscaledTime();
  Observe(now);
  if (outcome || now < nextAct) return {};
  nextAct = now + kActEvery;
  Look();
  Line line = Act();
  return line ? std::vector<ScriptLine>{*line} : std::vector<ScriptLine>{};
}

void AutoPlayer::Observe(double now) {
  const int nowIndex = New_QuestManager::currentQuestIndex();
  const int nowCoins = engine::SavedKeys::GetInt("Coins", 0);
  const bool scenesChanged = !SameScenes(world, scenes);
  Announce(nowIndex, now);
  if (nowIndex != index || nowCoins != coins || scenesChanged) lastProgress = now;
  if (scenesChanged) scenes = LoadedScenes(world);
  zarnRoomsSeen = zarnRoomsSeen || scenes.find("Home_Zarn") != std::string::npos;
  index = nowIndex, coins = nowCoins;
  if (zarnRoomsSeen && scenes == "Menu") return Finish("");
  if (now - lastProgress > kStuckAfter) Finish("stuck: " + Doing());
}

void AutoPlayer::Announce(int nowIndex, double now) {
  // The saved index is there before the town is (in the logo and the menu); a quest is named once its
  // manager holds it.
  New_QuestManager* quests = New_QuestManager::Instance();
  const bool known = quests && nowIndex >= 0 && nowIndex < static_cast<int>(quests->quests.size());
  if (!known || nowIndex == announced) return;
  announced = nowIndex;
  std::printf("quest %d: %s (%.1f s)\n", nowIndex, quests->quests[nowIndex]->questName.c_str(), now);
  std::fflush(stdout);
}

void AutoPlayer::Finish(std::string reason) {
  outcome = std::move(reason);
  engine::Application::Quit();
}

std::string AutoPlayer::Doing() const {
  return "no progress for " + std::to_string(static_cast<int>(kStuckAfter)) + " s of game time at quest " +
         std::to_string(index) + " with " + std::to_string(coins) + " coins in " + scenes;
}

Line AutoPlayer::Act() {
  if (Line l = Overlays()) return l;
  if (Pressable("Canvas/PlayButton")) return Click("Canvas/PlayButton");
  Bexo_DialogueManager* dialogue = Bexo_DialogueManager::Instance();
  if (dialogue && dialogue->isDialogueActive) return Tap();
  if (Line l = ZarnRooms()) return l;
  if (Line l = QuestPanel()) return l;
  if (PlayerMovement* movement = Controlled()) return Walk(*movement);
  // No control and nothing to press: a scene fades or a message waits for a tap.
  return Tap();
}

Line AutoPlayer::Overlays() {
  if (Shown("AdOverlay/Close")) {
    // A rewarded ad earns its discount only once its countdown has run out.
    if (Shown("AdOverlay/Countdown")) return std::nullopt;
    return Click("AdOverlay/Close");
  }
  if (Pressable("Canvas/AdsPanel_Incomplete/Window/CloseButton")) return Click("Canvas/AdsPanel_Incomplete/Window/CloseButton");
  if (Pressable("Canvas/ShopPanel/Window/CloseButton")) return Click("Canvas/ShopPanel/Window/CloseButton");
  return std::nullopt;
}

Line AutoPlayer::QuestPanel() {
  if (!Pressable("Canvas/QuestPanel/PayButton")) {
    for (const char* button : kQuestButtons)
      if (Pressable(button) && !ShortOfCoins()) return Click(button);
    return std::nullopt;
  }
  New_QuestManager* quests = New_QuestManager::Instance();
  const New_QuestData* q = quests ? quests->currentQuest.get() : nullptr;
  if (!q || coins >= q->coinRequirement) return Click("Canvas/QuestPanel/PayButton");
  New_InGameAdsNetwork* ads = New_InGameAdsNetwork::Instance();
  if (ads && ads->isRewardedReady && coins >= q->coinAfter_ADS) return Click("Canvas/QuestPanel/PayAdsButton");
  // Short: hear what the quest says about it once, then go to work.
  if (shortNoticeFor != index) {
    shortNoticeFor = index;
    return Click("Canvas/QuestPanel/PayButton");
  }
  return Click("Canvas/QuestPanel/CloseButton");
}

bool AutoPlayer::ShortOfCoins() const {
  New_QuestManager* quests = New_QuestManager::Instance();
  const New_QuestData* q = quests ? quests->currentQuest.get() : nullptr;
  if (!q || OpensACutscene(*q) || coins >= q->coinRequirement) return false;
  New_InGameAdsNetwork* ads = New_InGameAdsNetwork::Instance();
  // Before its not-enough-coins dialogue has played, the player still tries the quest.
  return shortNoticeFor == index && !(ads && ads->isRewardedReady && coins >= q->coinAfter_ADS);
}

Line AutoPlayer::ZarnRooms() {
  std::vector<engine::Ref<engine::GameObject>>* marks = nullptr;
  if (Zarn_YardManager* yard = Zarn_YardManager::Instance(); yard && yard->IsWaitingForTap()) marks = &yard->nextButtons;
  if (Zarn_HomeManager* home = Zarn_HomeManager::Instance(); home && home->IsWaitingForTap()) marks = &home->nextButtons;
  if (!marks) return std::nullopt;
  for (auto& mark : *marks)
    if (mark && mark->activeInHierarchy()) return ScriptLine{ScriptLine::Kind::TapObject, 0, PathOf(*mark)};
  return std::nullopt;
}

PlayerMovement* AutoPlayer::Controlled() const {
  PlayerMovement* movement = player ? player->GetComponent<PlayerMovement>() : nullptr;
  const bool control = movement && movement->canMove && movement->joystick &&
                       movement->joystick->gameObject().activeInHierarchy();
  return control ? movement : nullptr;
}

Line AutoPlayer::Walk(PlayerMovement& movement) {
  std::optional<Vector3> target = Target();
  Vector3 from = movement.transform().position();
  Vector3 d = target ? StreetMap::NextStop(from, *target) - from : Vector3::Zero();
  d.y = 0;
  // Full tilt along the streets, a walk for the last steps into a place.
  Vector3 want = d.Magnitude() < kThere ? Vector3::Zero() : d.Normalized() * (d.Magnitude() < kSlowWithin ? 0.4f : 1.0f);
  want = AroundObstacles(from, want);
  if (want == stick) return std::nullopt;
  stick = want;
  return Stick(want);
}

Vector3 AutoPlayer::AroundObstacles(Vector3 from, Vector3 want) {
  const double now = engine::Time::unscaledTime();
  if (now < sidestepUntil) return sidestep;
  if (want == Vector3::Zero() || Vector3::Distance(from, checkedAt) > kBlockedBelow) {
    checkedAt = from, checkedTime = now;
    return want;
  }
  if (now - checkedTime < kBlockedFor) return want;
  // Pressed against something (a cast member, a corner): a step to one side, the other side next time.
  sidestepLeft = !sidestepLeft;
  sidestep = sidestepLeft ? Vector3{-want.z, 0, want.x} : Vector3{want.z, 0, -want.x};
  sidestepUntil = now + kSidestepFor;
  checkedAt = from, checkedTime = now;
  return sidestep;
}

Vector3 AutoPlayer::InAndOut(Vector3 place) {
  const double now = engine::Time::unscaledTime();
  const bool there = player && Vector3::Distance(player->transform.position(), place) < 1.0f;
  if (!there && now > leavePlaceUntil) placeSince = now;
  if (there && now - placeSince > kRefillWait) leavePlaceUntil = now + kRefillWait;
  return now < leavePlaceUntil ? place + Vector3{0, 0, 5} : place;
}

std::optional<Vector3> AutoPlayer::Target() {
  New_QuestManager* quests = New_QuestManager::Instance();
  if (index == kDeliveriesQuest || ShortOfCoins()) {
    Gameplay_Capacity* load = GameplayManager::Instance() ? GameplayManager::Instance()->gameplayCapacity.Get() : nullptr;
    GameplayManager* work = GameplayManager::Instance();
    if (load && !load->AreAllObjectsInactive() && work && work->lastGameplayTrigger)
      return InAndOut(work->lastGameplayTrigger->transform.position());
    if (engine::GameObject* post = Find("Gameplay:Post")) return InAndOut(post->transform.position());
  }
  if (Bexo_DialogueTriggerManager* triggers = Bexo_DialogueTriggerManager::Instance())
    for (auto& t : triggers->dialogueTriggers)
      if (t && t->gameObject().activeInHierarchy()) return t->gameObject().transform.position();
  if (quests && quests->currentQuestTrigger) return quests->currentQuestTrigger->gameObject().transform.position();
  return std::nullopt;
}

void AutoPlayer::Look() {
  scenesNow.clear();
  for (const auto& scene : world.LoadedScenes()) scenesNow.push_back(scene.get());
  scenesNow.push_back(&world.PersistentScene());
  if (scenesNow != lookedScenes || engine::GameObject::HierarchyVersion() != lookedVersion) Retake();
  player = nullptr;
  for (engine::GameObject* o : tagged)
    if (o->activeInHierarchy() && !o->IsBeingDestroyed()) {
      player = o;
      break;
    }
}

void AutoPlayer::Retake() {
  looked.clear(), tagged.clear(), found.clear();
  for (const engine::Scene* scene : scenesNow) {
    SceneRoots& s = looked.emplace_back(SceneRoots{scene, {}});
    for (const auto& o : scene->Objects()) {
      if (!o->transform.parent()) s.roots.push_back(o.get());
      if (o->tag == "Player") tagged.push_back(o.get());
    }
  }
  lookedScenes = scenesNow;
  lookedVersion = engine::GameObject::HierarchyVersion();
}

AutoPlayer::Found AutoPlayer::Lookup(std::string_view path) {
  auto it = found.find(path);
  if (it == found.end()) {
    engine::GameObject* go = Search(path);
    it = found.emplace(std::string(path), Found{go, go ? go->GetComponent<engine::Button>() : nullptr}).first;
  }
  return it->second;
}

// As World::FindByPath finds a path ("Scene:" first where it is given): an object in exactly one scene.
engine::GameObject* AutoPlayer::Search(std::string_view path) const {
  std::string_view scene, rest = path;
  if (size_t colon = path.find(':'); colon != std::string_view::npos) scene = path.substr(0, colon), rest = path.substr(colon + 1);
  const size_t slash = rest.find('/');
  const std::string_view head = rest.substr(0, slash);
  engine::GameObject* result = nullptr;
  int scenes = 0;
  for (const SceneRoots& s : looked) {
    if (!scene.empty() && s.scene->name() != scene) continue;
    for (engine::GameObject* root : s.roots) {
      if (root->name != head) continue;
      engine::Transform* t = slash == std::string_view::npos ? &root->transform : root->transform.Find(rest.substr(slash + 1));
      if (!t) continue;
      result = &t->gameObject(), ++scenes;
      break;
    }
  }
  return scenes == 1 ? result : nullptr;
}

bool AutoPlayer::Shown(std::string_view path) {
  engine::GameObject* go = Find(path);
  return go && go->activeInHierarchy();
}

bool AutoPlayer::Pressable(std::string_view path) {
  engine::Button* button = Lookup(path).button;
  return button && button->IsPressable();
}
