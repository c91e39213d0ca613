// The engine's hub: owns the scenes and the per-run state, and runs the frame (lifecycle, sequences, physics,
// input, end of frame).
//
// Sections of World.cpp: lifecycle bookkeeping, frame step, sequences, destruction, scenes, lookups.
#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"

namespace engine {

class Component;
class GameObject;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of this process; exactly one exists at a time.
  static World& Get();
  static World* Current() { return current; }

  // State of type T that belongs to this world (input, live lists, the asset cache, the quit flag, ...): made
  // on first use, destroyed with the world after its objects, so a new world never sees what the last one left.
  template <class T>
  T& Local();
  // The current world's T; outside any world, one spare T for code that runs between worlds (a backend
  // drawing before the game is set up, a test of a plain value).
  template <class T>
  static T& CurrentLocal() {
    if (current) return current->Local<T>();
    static T spare;
    return spare;
  }

  // Advances one frame of `dt` unscaled seconds: physics steps, input, starts, updates,
  // sequences, late updates, then end-of-frame destruction and scene changes.
  void Step(float dt);

  // Systems join the frame in a phase; several may share one, run by ascending order, ties in joining order.
  //   FixedStep        once per fixed step, after FixedUpdate (physics)
  //   Input            before Start and Update (scripted input at order -10, then pointer routing at 0)
  //   BeforeSequences  after Update, before sequences resume (web replies, SDK events)
  //   Late             after LateUpdate (layout, audio bookkeeping, trace)
  enum class Phase { FixedStep, Input, BeforeSequences, Late };
  void JoinFrame(Phase phase, const void* owner, std::function<void()> run, int order = 0);
  void LeaveFrame(const void* owner);
  // Systems in the frame over all phases: what a leak check counts.
  size_t JoinedSystems() const {
    size_t n = 0;
    for (const auto& list : systems) n += list.size();
    return n;
  }

  // Builds a scene's objects from its content; set by the content loader.
  std::function<void(Scene&)> sceneBuilder;

  // Start order per component type; lower starts first, 0 by default.
  template <class T>
  void SetStartOrder(int order) { startOrder[std::type_index(typeid(T))] = order; }

  // Makes a dormant object and its children live: they wake and enable as their active flags say.
  void Place(GameObject& root);
  Scene& PersistentScene() { return *persistent; }
  const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes; }
  void KeepAcrossLoads(GameObject& go);
  void Destroy(GameObject& go);
  void Destroy(Component& c);

  GameObject* FindWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    ForEachActiveObject([&](GameObject& go) {
      if (!found) found = go.GetComponent<T>();
      return found != nullptr;
    });
    return found;
  }
  // Object by path, optionally prefixed "SceneName:"; nullptr when none or ambiguous.
  GameObject* FindByPath(const std::string& path, std::string* error = nullptr) const;

  // Scene requests, carried out at the end of the frame in the order made.
  void RequestLoad(const std::string& name, bool additive, std::shared_ptr<AsyncOperation> op);
  void RequestUnload(const std::string& name, std::shared_ptr<AsyncOperation> op);
  // Loads a scene replacing all, right away (start-up).
  void LoadNow(const std::string& name);
  Event<const std::string&> sceneLoaded;
  std::filesystem::path assetsDir = "assets";

  // Lifecycle plumbing used by GameObject and Component.
  void UpdateLive(Component& c);
  void Attach(Component& c);
  void Release(Component& c);
  void StartSequence(Component& host, Sequence seq);
  void StopSequences(const Component& host);
  size_t RunningSequences() const { return sequences.size(); }

 private:
  enum Tick { kUpdate, kLateUpdate, kFixedUpdate };
  struct System {
    const void* owner;
    int order;
    std::function<void()> run;
  };
  struct Running {
    Sequence seq;
    Ref<Component> host;
    const Component* hostPtr;
    bool cancelled = false;
  };
  struct SceneRequest {
    std::string name;
    enum { Replace, Additive, Unload } kind;
    std::shared_ptr<AsyncOperation> op;
  };

  std::array<int, 3>& TickSlots(const Component& c);
  void AddTick(Component& c, Tick t);
  void RemoveTick(Component& c, Tick t);
  void RunTicks(Tick t);
  void RunPhase(Phase p);
  void RunStarts();
  void RunSequences();
  void EndOfFrame();
  void DestroyNow(GameObject& go);
  void UnloadSceneNow(size_t index);
  void LoadSceneNow(const std::string& name);
  void ForEachActiveObject(const std::function<bool(GameObject&)>& fn) const;
  int StartOrderOf(const Component& c) const;

  std::vector<std::unique_ptr<Scene>> scenes;
  std::unique_ptr<Scene> persistent;
  std::vector<Component*> ticks[3];
  // Each ticking component's place in each list, -1 where it has none; by object slot, so that a component's
  // own first line holds only what every frame reads.
  std::vector<std::array<int, 3>> tickSlots;
  std::vector<System> systems[4];
  // What each phase runs: a copy of its systems, made again only once a system has joined or left the frame.
  struct PhaseRun {
    std::vector<System> systems;
    uint64_t madeAt = 0;
  } phaseRun[4];
  uint64_t systemsVersion = 1;
  bool ticksHaveHoles[3] = {};
  std::vector<Ref<Component>> pendingStarts;
  std::vector<std::unique_ptr<Running>> sequences;
  std::vector<Ref<GameObject>> destroyObjects;
  std::vector<Ref<Component>> destroyComponents;
  std::vector<SceneRequest> sceneRequests;
  std::unordered_map<std::type_index, int> startOrder;
  uint64_t nextCreationOrder = 0;
  Time::State clock;
  std::vector<std::shared_ptr<void>> locals;  // by LocalSlot<T>()

  static inline World* current = nullptr;
  static inline size_t localSlots = 0;
  template <class T>
  static size_t LocalSlot() {
    static const size_t slot = localSlots++;
    return slot;
  }
};

template <class T>
T& World::Local() {
  size_t slot = LocalSlot<T>();
  if (slot >= locals.size()) locals.resize(slot + 1);
  if (!locals[slot]) locals[slot] = std::make_shared<T>();
  return *static_cast<T*>(locals[slot].get());
}

}  // namespace engine
