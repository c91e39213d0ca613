// A player made of code for `zarn --headless --autoplay`: it reads the world as a player reads the screen
// (where the arrow points, which buttons are shown, what the purse holds) and answers with the inputs a
// script has: the stick toward the target along the streets, taps through dialogue, the quest buttons and
// panel, work when coins are short, a rewarded ad when the discount is the way. It never calls the story.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputScript.h"
#include "platform/math/Vector3.h"

class PlayerMovement;
namespace engine {
class Button;
class GameObject;
class Scene;
class World;
}

class AutoPlayer {
 public:
  explicit AutoPlayer(engine::World& world) : world(world) {}

  // The inputs of this frame (an engine::ScriptPlayer::Driver); ends the run once it has an outcome.
  std::vector<engine::ScriptLine> Decide();
  // Set once the run is over: empty when the ending played and the menu came back, else why it stopped.
  const std::optional<std::string>& Outcome() const { return outcome; }

 private:
  void Observe(double now);
  // Prints "quest N: title (t s)" once per quest.
  void Announce(int nowIndex, double now);
  void Finish(std::string reason);
  std::optional<engine::ScriptLine> Act();
  std::optional<engine::ScriptLine> Overlays();
  std::optional<engine::ScriptLine> QuestPanel();
  std::optional<engine::ScriptLine> ZarnRooms();
  PlayerMovement* Controlled() const;
  std::optional<engine::ScriptLine> Walk(PlayerMovement& movement);
  std::optional<engine::Vector3> Target();
  engine::Vector3 InAndOut(engine::Vector3 place);
  engine::Vector3 AroundObstacles(engine::Vector3 from, engine::Vector3 want);
  void Look();
  void Retake();
  struct Found {
    engine::GameObject* object;
    engine::Button* button;
  };
  Found Lookup(std::string_view path);
  engine::GameObject* Search(std::string_view path) const;
  engine::GameObject* Find(std::string_view path) { return Lookup(path).object; }
  bool Pressable(std::string_view path);
  bool Shown(std::string_view path);
  bool ShortOfCoins() const;
  std::string Doing() const;

  engine::World& world;
  // What one look at the screen finds, taken at the start of an act (nothing changes while it decides): each
  // scene's root objects, so a button is found from its root, the objects tagged "Player" in the order
  // World::FindWithTag visits them, and what each path named so far leads to. Objects are named and tagged
  // when they are made, so all of it holds while the same scenes are loaded and the hierarchy's version stays.
  struct SceneRoots {
    const engine::Scene* scene;
    std::vector<engine::GameObject*> roots;
  };
  std::vector<SceneRoots> looked;
  std::vector<engine::GameObject*> tagged;
  std::map<std::string, Found, std::less<>> found;
  std::vector<const engine::Scene*> scenesNow, lookedScenes;
  uint64_t lookedVersion = 0;
  engine::GameObject* player = nullptr;
  std::optional<std::string> outcome;
  int index = -1, announced = -1;
  int coins = -1;
  std::string scenes;
  bool zarnRoomsSeen = false;
  int shortNoticeFor = -1;  // the quest whose not-enough-coins dialogue has played
  double lastProgress = 0, nextAct = 0;
  engine::Vector3 stick, sidestep, checkedAt;
  double checkedTime = 0, sidestepUntil = 0, placeSince = 0, leavePlaceUntil = 0;
  bool sidestepLeft = false;
};
