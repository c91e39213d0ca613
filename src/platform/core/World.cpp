/*
 * Runs one frame at a time over components, sequences and joined systems, and changes the set of
 * live objects and scenes at the end of it. UpdateLive is the gate for component state: it
 * compares what a component should be with what it is, then edits the tick lists, queues the start
 * and calls the enable or disable hook. Destroy and scene requests only queue work, which
 * EndOfFrame carries out through DestroyNow, UnloadSceneNow and LoadSceneNow. Deletion therefore
 * stays out of the tick and sequence walks, which hold raw pointers.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/Prefetch.h"

namespace engine {
namespace {
constexpr size_t kTickAhead = 8;

// An object and everything below it, parents before children.
std::vector<GameObject*> Subtree(GameObject& root) {
  // The list is its own work queue: each object visited appends its children, so a root with
  // children A and B, where A has child C, gives root, A, B, C. Walked backwards, it yields
  // children before parents.
  std::vector<GameObject*> out{&root};
  for (size_t i = 0; i < out.size(); ++i)
    for (size_t k = 0; k < out[i]->transform.childCount(); ++k) out.push_back(&out[i]->transform.GetChild(k)->gameObject());
  return out;
}

}  // namespace

World::World() : persistent(std::make_unique<Scene>("Persistent")) {
  // The check comes before current and Time::clock are changed, so a refused second world leaves
  // the first one in charge.
  if (current) throw std::logic_error("only one World may exist at a time");
  current = this;
  Time::clock = &clock;
}

World::~World() {
  while (!scenes.empty()) UnloadSceneNow(scenes.size() - 1);
  // Kept objects go after the loaded scenes, and while the locals and the clock still exist,
  // because their OnDisable and OnDestroy may use both.
  for (GameObject* root : persistent->RootObjects()) DestroyNow(*root);
  persistent.reset();
  sequences.clear();
  // Last made, first gone: a later local may refer to an earlier one.
  while (!locals.empty()) locals.pop_back();
  Time::clock = &Time::spare;
  current = nullptr;
}

World& World::Get() {
  if (!current) throw std::logic_error("no World exists");
  return *current;
}

// ---- lifecycle bookkeeping ------------------------------------------------------------------

void World::Attach(Component& c) {
  c.creationOrder = nextCreationOrder++;
  // A slot's last component may have died outside this world, leaving its places behind.
  TickSlots(c) = {-1, -1, -1};
  // This must come last: it may call Awake and add ticks, which need the creation order and the
  // cleared places.
  UpdateLive(c);
}

void World::UpdateLive(Component& c) {
  GameObject& go = c.gameObject();
  if (go.activeInHierarchy() && !c.awoken && !c.destroyed) {
    // The flag is set before the call, so an Awake that leads back here does not run twice. A
    // disabled component on an active object still awakes.
    c.awoken = true;
    c.Awake();
  }
  // Computed after Awake, so an Awake that switches its own component or object off is respected
  // and OnEnable is not called.
  bool want = c.isEnabled && go.activeInHierarchy() && !c.destroyed;
  if (want == c.live) return;
  c.live = want;
  if (want) {
    for (Tick t : {kUpdate, kLateUpdate, kFixedUpdate})
      if (c.ticks & (1 << t)) AddTick(c, t);
    // A component disabled before its start is dropped from the batch by RunStarts; since started
    // is still false, enabling it again queues it here once more.
    if (!c.started) pendingStarts.emplace_back(&c);
    c.OnEnable();
  } else {
    for (Tick t : {kUpdate, kLateUpdate, kFixedUpdate}) RemoveTick(c, t);
    // Switching an object off ends the sequences it hosts; disabling a component alone does not.
    if (!go.activeInHierarchy() || c.destroyed) StopSequences(c);
    c.OnDisable();
  }
}

void World::Release(Component& c) {
  for (Tick t : {kUpdate, kLateUpdate, kFixedUpdate}) RemoveTick(c, t);
  // Matches by raw address and erases at once, whereas StopSequences only marks entries. Erasing
  // shifts the list, so this must not happen while RunSequences walks it.
  std::erase_if(sequences, [&](const auto& r) { return r->hostPtr == &c; });
}

std::array<int, 3>& World::TickSlots(const Component& c) {
  uint32_t slot = c.SlotIndex();
  // Growing the table moves its entries, so a returned reference holds only until the next call
  // with a higher slot.
  if (slot >= tickSlots.size()) tickSlots.resize(slot + 1, {-1, -1, -1});
  return tickSlots[slot];
}

void World::AddTick(Component& c, Tick t) {
  int& at = TickSlots(c)[t];
  if (at >= 0) return;
  at = static_cast<int>(ticks[t].size());
  ticks[t].push_back(&c);
}

void World::RemoveTick(Component& c, Tick t) {
  int& at = TickSlots(c)[t];
  if (at < 0) return;
  // Leaves a hole instead of erasing, so the indices of a running walk and the places stored for
  // other components stay right. RunTicks closes the holes after its walk.
  ticks[t][at] = nullptr;
  at = -1;
  ticksHaveHoles[t] = true;
}

void World::RunTicks(Tick t) {
  auto& list = ticks[t];
  uint8_t bit = static_cast<uint8_t>(1 << t);
  // Components enabled during the walk are appended and tick from the next frame. They lie apart, among their
  // objects' other parts, at strides the hardware prefetcher does not follow: asking for each one, and then its
  // transform, some components ahead overlaps their misses.
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    if (i + 2 * kTickAhead < n && list[i + 2 * kTickAhead]) {
      // Two lines: a component larger than one keeps its own fields on both.
      Prefetch(list[i + 2 * kTickAhead]);
      Prefetch(reinterpret_cast<const char*>(list[i + 2 * kTickAhead]) + 64);
    }
    if (i + kTickAhead < n && list[i + kTickAhead]) Prefetch(&list[i + kTickAhead]->transform());
    Component* c = list[i];
    // A null is a hole. A component that is enabled but not yet started keeps its place and is
    // passed over until RunStarts has reached it.
    if (!c || !c->started) continue;
    switch (t) {
      case kUpdate: c->Update(); break;
      case kLateUpdate: c->LateUpdate(); break;
      case kFixedUpdate: c->FixedUpdate(); break;
    }
    // A component whose tick bit is clear after the call leaves this list for good. The second
    // test covers a call that already removed the entry, for example by disabling its component.
    if (!(c->ticks & bit) && list[i] == c) RemoveTick(*c, t);
  }
  if (ticksHaveHoles[t]) {
    // Closes the holes in order and rewrites each place: in A, hole, B, the place of B goes from 2
    // to 1. Without that, a later RemoveTick would clear someone else's entry.
    size_t w = 0;
    for (Component* c : list)
      if (c) {
        TickSlots(*c)[t] = static_cast<int>(w);
        list[w++] = c;
      }
    list.resize(w);
    ticksHaveHoles[t] = false;
  }
}

int World::StartOrderOf(const Component& c) const {
  // Looks up the exact dynamic type, so an order set for a base class does not reach classes
  // derived from it.
  auto it = startOrder.find(std::type_index(typeid(c)));
  return it == startOrder.end() ? 0 : it->second;
}

void World::RunStarts() {
  // Repeats until nothing is pending, so components that a Start creates or enables also start in
  // this frame, as a later batch with its own sorting.
  while (!pendingStarts.empty()) {
    // Each one's start order is looked up once, not in every comparison: a scene starts thousands at once.
    struct Due {
      int order;
      Component* c;
    };
    std::vector<Due> batch;
    for (auto& r : pendingStarts)
      if (Component* c = r.Get(); c && !c->started && c->live) batch.push_back({StartOrderOf(*c), c});
    pendingStarts.clear();
    std::stable_sort(batch.begin(), batch.end(), [](const Due& a, const Due& b) {
      return a.order != b.order ? a.order < b.order : a.c->creationOrder < b.c->creationOrder;
    });
    for (const Due& due : batch) {
      Component* c = due.c;
      Ref<Component> alive(c);
      // Checked again because an earlier Start in the same batch may have disabled this component
      // or already led to its start.
      if (!alive || c->started || !c->live) continue;
      c->started = true;
      c->Start();
    }
  }
}

// ---- frame step -----------------------------------------------------------------------------

void World::Step(float dt) {
  auto& s = Time::state();
  s.frameCount++;
  s.unscaledDeltaTime = dt;
  s.unscaledTime += dt;
  s.deltaTime = dt * s.timeScale;
  s.time += s.deltaTime;

  s.fixedAccumulator += s.deltaTime;
  float frameDelta = s.deltaTime;
  // Whole fixed steps are paid out and the rest is carried over: with a step of 0.02, a frame of
  // 0.05 runs two and keeps 0.01. The small tolerance lets a sum that rounding left just short of
  // a step still count.
  while (s.fixedAccumulator >= s.fixedDeltaTime - 1e-7) {
    s.fixedAccumulator -= s.fixedDeltaTime;
    s.deltaTime = s.fixedDeltaTime;  // inside FixedUpdate, the frame time is the physics step
    RunTicks(kFixedUpdate);
    RunPhase(Phase::FixedStep);
  }
  // Update, sequences and late updates must see the scaled frame time again, not the fixed step.
  s.deltaTime = frameDelta;

  RunPhase(Phase::Input);
  // Runs after the fixed steps, so a component's first FixedUpdate comes in a frame after its
  // Start, while its first Update can follow in this one.
  RunStarts();
  RunTicks(kUpdate);
  RunPhase(Phase::BeforeSequences);
  RunSequences();
  RunTicks(kLateUpdate);
  RunPhase(Phase::Late);
  EndOfFrame();
}

// ---- sequences ------------------------------------------------------------------------------

void World::JoinFrame(Phase phase, const void* owner, std::function<void()> run, int order) {
  auto& list = systems[static_cast<int>(phase)];
  // The upper bound puts a newcomer behind its equals: order 0 joining -10, 0, 5 lands just before
  // the 5.
  auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const System& s) { return o < s.order; });
  list.insert(at, {owner, order, std::move(run)});
  ++systemsVersion;
}

void World::LeaveFrame(const void* owner) {
  for (auto& list : systems)
    if (std::erase_if(list, [owner](const System& s) { return s.owner == owner; })) ++systemsVersion;
}

void World::RunPhase(Phase p) {
  // A copy: a system may join or leave the frame while the phase runs; that counts from the next frame.
  // It is kept while the systems stay the same, so a frame copies nothing here; phases never nest.
  PhaseRun& run = phaseRun[static_cast<int>(p)];
  // Versions start at 1 and madeAt at 0, so the first run makes the copy too.
  if (run.madeAt != systemsVersion) {
    run.systems.assign(systems[static_cast<int>(p)].begin(), systems[static_cast<int>(p)].end());
    run.madeAt = systemsVersion;
  }
  for (auto& s : run.systems) s.run();
}

void World::StartSequence(Component& host, Sequence seq) {
  if (seq.Done()) return;
  if (!host.gameObject().activeInHierarchy()) {
    Log::Warning("sequence not started: " + host.gameObject().Path() + " is inactive");
    return;
  }
  sequences.push_back(std::make_unique<Running>(Running{std::move(seq), Ref<Component>(&host), &host}));
}

void World::StopSequences(const Component& host) {
  // Only marks, since a sequence may stop its own host's sequences while it is being stepped;
  // RunSequences drops the marked ones after its walk.
  for (auto& r : sequences)
    if (r->hostPtr == &host) r->cancelled = true;
}

void World::RunSequences() {
  // Entries are stable while stepping: a step may start or stop sequences.
  for (size_t i = 0, n = sequences.size(); i < n; ++i) {
    // The entry is held through a pointer, so this reference survives the list growing when a step
    // starts another sequence. The new one lies past n and first ticks next frame.
    Running& r = *sequences[i];
    if (r.cancelled || !r.host) continue;
    r.seq.Tick();
  }
  std::erase_if(sequences, [](const auto& r) { return r->cancelled || !r->host || r->seq.Done(); });
}

// ---- destruction ----------------------------------------------------------------------------

void World::Destroy(GameObject& go) {
  if (go.destroying) return;
  // Hides the object from tag and type lookups at once, though it keeps ticking until the end of
  // the frame. Its children are flagged only in DestroyNow.
  go.destroying = true;
  destroyObjects.emplace_back(&go);
}

void World::Destroy(Component& c) {
  if (c.destroyed) return;
  destroyComponents.emplace_back(&c);
}

// Works in three passes: disable everything, call OnDestroy, then delete. Each OnDestroy thus
// still finds the whole subtree in memory, with all of it already disabled. Components that never
// awoke get no OnDestroy.
void World::DestroyNow(GameObject& go) {
  std::vector<GameObject*> subtree = Subtree(go);
  for (GameObject* o : subtree) {
    o->destroying = true;
    for (auto& c : o->components) {
      c->destroyed = true;
      UpdateLive(*c);
    }
  }
  for (GameObject* o : subtree)
    for (auto& c : o->components)
      if (c->awoken) c->OnDestroy();
  // Each component leaves the tick lists and its sequences as it is deleted.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) (*it)->ownerScene->Take(*it).reset();
}

void World::EndOfFrame() {
  // The queue is taken over first, so a Destroy made from a hook waits for the next frame instead
  // of changing the list being walked.
  auto comps = std::move(destroyComponents);
  destroyComponents.clear();
  for (auto& r : comps)
    if (Component* c = r.Get()) {
      c->destroyed = true;
      UpdateLive(*c);
      if (c->awoken) c->OnDestroy();
      c->gameObject().RemoveComponent(c);
    }
  auto objs = std::move(destroyObjects);
  destroyObjects.clear();
  for (auto& r : objs)
    if (GameObject* go = r.Get()) DestroyNow(*go);

  auto requests = std::move(sceneRequests);
  sceneRequests.clear();
  for (auto& req : requests) {
    if (req.kind == SceneRequest::Unload) {
      for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i]->name() == req.name) {
          UnloadSceneNow(i);
          break;
        }
    } else {
      if (req.kind == SceneRequest::Replace)
        while (!scenes.empty()) UnloadSceneNow(scenes.size() - 1);
      // A failed load is logged and the remaining requests still run. For a replacement the old
      // scenes are already gone by now, and the operation is marked done either way.
      try {
        LoadSceneNow(req.name);
      } catch (const std::exception& e) {
        Log::Error(std::string("scene \"") + req.name + "\" failed to load: " + e.what());
      }
    }
    if (req.op) req.op->isDone = true;
  }
}

// ---- scenes ---------------------------------------------------------------------------------

void World::RequestLoad(const std::string& name, bool additive, std::shared_ptr<AsyncOperation> op) {
  sceneRequests.push_back({name, additive ? SceneRequest::Additive : SceneRequest::Replace, std::move(op)});
}

void World::RequestUnload(const std::string& name, std::shared_ptr<AsyncOperation> op) {
  sceneRequests.push_back({name, SceneRequest::Unload, std::move(op)});
}

void World::LoadNow(const std::string& name) {
  while (!scenes.empty()) UnloadSceneNow(scenes.size() - 1);
  LoadSceneNow(name);
}

void World::LoadSceneNow(const std::string& name) {
  auto scene = std::make_unique<Scene>(name);
  if (sceneBuilder) sceneBuilder(*scene);  // throws on bad content, before anything is live
  Scene& s = *scene;
  // Listed before its objects wake, so an Awake can already find objects of its own scene.
  // sceneLoaded fires after all of them are placed.
  scenes.push_back(std::move(scene));
  Trace::Emit("scene_load", {{"scene", name}});
  for (GameObject* root : s.RootObjects()) Place(*root);
  sceneLoaded.Invoke(name);
}

void World::UnloadSceneNow(size_t index) {
  // Taken off the list first, so lookups made from the dying objects' hooks no longer search this
  // scene.
  std::unique_ptr<Scene> scene = std::move(scenes[index]);
  scenes.erase(scenes.begin() + static_cast<long>(index));
  for (GameObject* root : scene->RootObjects()) DestroyNow(*root);
  Trace::Emit("scene_unload", {{"scene", scene->name()}});
}

void World::Place(GameObject& root) {
  for (GameObject* o : Subtree(root)) o->placed = true;
  // A loader fills local values in through references, unseen by the kept world poses.
  root.transform.LocalsWritten();
  Transform* parent = root.transform.parent();
  root.RefreshHierarchy(!parent || parent->gameObject().activeInHierarchy());
}

void World::KeepAcrossLoads(GameObject& go) {
  // Moves the whole tree from its topmost object, even when called for a child, so that no parent
  // and child end up in different scenes.
  GameObject& root = go.transform.root().gameObject();
  if (&root.scene() == persistent.get()) return;
  ++GameObject::hierarchyVersion;
  for (GameObject* o : Subtree(root)) persistent->Adopt(o->ownerScene->Take(o));
}

// ---- lookups --------------------------------------------------------------------------------

void World::ForEachActiveObject(const std::function<bool(GameObject&)>& fn) const {
  auto visit = [&](const Scene& s) {
    // The callback returns true to stop the search. Loaded scenes are visited in load order and
    // the persistent one last, which decides the winner among equal tags.
    for (auto& o : s.Objects())
      if (o->activeInHierarchy() && !o->destroying && fn(*o)) return true;
    return false;
  };
  for (auto& s : scenes)
    if (visit(*s)) return;
  visit(*persistent);
}

GameObject* World::FindWithTag(const std::string& tag) const {
  GameObject* found = nullptr;
  ForEachActiveObject([&](GameObject& go) {
    if (go.tag == tag) found = &go;
    return found != nullptr;
  });
  return found;
}

GameObject* World::FindByPath(const std::string& path, std::string* error) const {
  std::string scenePart, objectPart = path;
  // Splits at the first colon: "Home:Yard/Gate" looks for "Yard/Gate" in scene "Home" only.
  // Without a prefix each scene may add one match, and two or more make the path ambiguous.
  if (size_t colon = path.find(':'); colon != std::string::npos) {
    scenePart = path.substr(0, colon);
    objectPart = path.substr(colon + 1);
  }
  std::vector<GameObject*> matches;
  auto search = [&](const Scene& s) {
    if (!scenePart.empty() && s.name() != scenePart) return;
    if (GameObject* go = s.Find(objectPart)) matches.push_back(go);
  };
  for (auto& s : scenes) search(*s);
  search(*persistent);
  if (matches.size() == 1) return matches[0];
  if (error) *error = matches.empty() ? "no object at " + path : "ambiguous path " + path + " (prefix it with Scene:)";
  return nullptr;
}

}  // namespace engine
