/*
 * Steps a World by hand, a sixtieth of a second at a time in the fixture, and checks when things
 * happen: hooks, destruction, sequences, scene loads, frame systems and event handlers. Spy
 * components write to one shared log, so order across objects is a single comparison. Destroying
 * an object or loading a scene takes effect at the end of a step, so tests look both before and
 * after a call to Frames. The last test does without the fixture because it builds three worlds in
 * turn and leaves state behind in each.
 */
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/Resources.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/LiveList.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/host/Application.h"
#include "platform/input/Input.h"
#include "platform/store/SavedKeys.h"
#include "platform/store/SavedSettings.h"
#include "platform/view/Material.h"
#include "platform/view/Screen.h"

using namespace engine;

namespace {

// Shared by all spies, so a test clears it just before the part it wants to see.
std::vector<std::string> calls;

// Records its hooks, so lifecycle order is a one-line assertion.
struct Spy : Component {
  std::string id;
  explicit Spy(std::string i = "spy") : id(std::move(i)) {}
  void Awake() override { calls.push_back(id + ".Awake"); }
  void OnEnable() override { calls.push_back(id + ".OnEnable"); }
  void Start() override { calls.push_back(id + ".Start"); }
  void Update() override { calls.push_back(id + ".Update"); }
  void OnDisable() override { calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};
// Behaves as Spy does; it is a type of its own because start order is set per type.
struct EarlySpy : Spy {
  using Spy::Spy;
};

struct Host : Component {
  std::vector<double> marks;
  // Each mark is the game time at one stage: at the start, after the wait, and a frame later. The
  // number of marks therefore tells how far the sequence has come.
  Sequence Steps() {
    marks.push_back(Time::time());
    co_await Wait(0.5);
    marks.push_back(Time::time());
    co_await NextFrame();
    marks.push_back(Time::time());
  }
};

class WorldTest : public ::testing::Test {
 protected:
  // The step after loading lets scene A's spy get its Start over with, and the second clear drops
  // what that logged. Tests then see only "A.Update" from it.
  void SetUp() override {
    calls.clear();
    world.sceneBuilder = [](Scene& s) { s.CreateObject(s.name() + "Root")->AddComponent<Spy>(s.name()); };
    world.LoadNow("A");
    Frames(1);
    calls.clear();
  }
  GameObject* Make(const std::string& name) {
    GameObject* go = world.LoadedScenes()[0]->CreateObject(name);
    world.Place(*go);
    return go;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
  }
  World world;
};

TEST_F(WorldTest, LifecycleOrderAndStartOrderPerType) {
  world.SetStartOrder<EarlySpy>(-10);
  GameObject* go = Make("x");
  go->AddComponent<Spy>("late");
  go->AddComponent<EarlySpy>("early");
  calls.clear();
  Frames(1);
  // The order of -10 moves only Start forward; updates keep the order in which the components were
  // added. Awake and OnEnable are absent because they do not wait for the step.
  EXPECT_EQ(calls, (std::vector<std::string>{"early.Start", "late.Start", "A.Update", "late.Update", "early.Update"}));
  calls.clear();
  go->SetActive(false);
  world.Destroy(*go);
  // Switching the object off has already run OnDisable, so Destroy adds no second one, and
  // OnDestroy waits for the next step.
  EXPECT_EQ(calls, (std::vector<std::string>{"late.OnDisable", "early.OnDisable"}));
  Frames(1);
  EXPECT_EQ(calls.back(), "early.OnDestroy");
}

TEST_F(WorldTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* parent = Make("p");
  parent->SetActive(false);
  // CreateObject is used instead of Make so that the child goes under the inactive parent without
  // first being placed by itself.
  GameObject* child = world.LoadedScenes()[0]->CreateObject("c");
  child->transform.SetParent(&parent->transform);
  child->AddComponent<Spy>("c");
  calls.clear();
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Update"}));
  parent->SetActive(true);
  EXPECT_EQ(calls.back(), "c.OnEnable");
  EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(WorldTest, WeakReferenceEmptiesAtEndOfFrame) {
  GameObject* go = Make("x");
  Spy* spy = go->AddComponent<Spy>();
  Ref<GameObject> ref(go);
  Ref<Spy> spyRef(spy);
  world.Destroy(*go);
  EXPECT_TRUE(ref);  // destruction is deferred to the end of the frame
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(spyRef);
  // A new object that reuses the slot is not mistaken for the old one.
  Make("y");
  EXPECT_FALSE(ref);
}

TEST_F(WorldTest, SequenceFirstStepRunsAtOnceAndWaitsScaledTime) {
  Host* host = Make("h")->AddComponent<Host>();
  host->StartCoroutine(host->Steps());
  ASSERT_EQ(host->marks.size(), 1u);
  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(host->marks.size(), 1u);  // paused: scaled waits are frozen
  Time::SetTimeScale(1);
  // 29 frames make about 0.483 s, short of the 0.5 s wait; the thirtieth completes it, and the one
  // after that resumes from NextFrame.
  Frames(29);
  EXPECT_EQ(host->marks.size(), 1u);
  Frames(1);
  ASSERT_EQ(host->marks.size(), 2u);
  EXPECT_NEAR(host->marks[1] - host->marks[0], 0.5, 1e-6);
  Frames(1);
  EXPECT_EQ(host->marks.size(), 3u);
  EXPECT_EQ(world.RunningSequences(), 0u);
}

TEST_F(WorldTest, SequenceEndsWithItsHost) {
  // Covers both ends of a host, destroyed and switched off. The second is switched on again for a
  // full second, twice the wait, to show that its sequence was ended and not merely paused. Host
  // is read only there, since in the first case it is gone.
  for (bool destroy : {true, false}) {
    GameObject* go = Make("h");
    Host* host = go->AddComponent<Host>();
    host->StartCoroutine(host->Steps());
    if (destroy)
      world.Destroy(*go);
    else
      go->SetActive(false);
    Frames(1);
    EXPECT_EQ(world.RunningSequences(), 0u);
    if (!destroy) {
      go->SetActive(true);
      Frames(60);
      EXPECT_EQ(host->marks.size(), 1u);  // never resumed
    }
  }
}

TEST_F(WorldTest, NestedSequenceResumesParent) {
  struct Nest : Component {
    int stage = 0;
    Sequence Inner() {
      co_await Wait(0.1);
      stage = 1;
    }
    Sequence Outer() {
      co_await Inner();
      stage = 2;
    }
  };
  Nest* n = Make("n")->AddComponent<Nest>();
  n->StartCoroutine(n->Outer());
  // The 0.1 s wait is six frames long; the seventh leaves room for rounding. Stage 2 is reached
  // only if Outer resumes after Inner has finished.
  Frames(7);
  EXPECT_EQ(n->stage, 2);
}

TEST_F(WorldTest, SceneReplacementAtEndOfFrameAndAdditiveFlag) {
  SceneManager::LoadScene("B");
  EXPECT_TRUE(SceneManager::IsLoaded("A"));
  calls.clear();
  Frames(1);
  EXPECT_FALSE(SceneManager::IsLoaded("A"));
  EXPECT_TRUE(SceneManager::IsLoaded("B"));
  // The old scene gets its update for this step and is torn down completely before the new one
  // wakes. B has no Start here because that waits for the next step.
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Update", "A.OnDisable", "A.OnDestroy", "B.Awake", "B.OnEnable"}));
  auto op = SceneManager::LoadSceneAdditive("C");
  EXPECT_FALSE(op->isDone);
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(world.LoadedScenes().size(), 2u);
  SceneManager::UnloadScene("B");
  Frames(1);
  EXPECT_FALSE(SceneManager::IsLoaded("B"));
  EXPECT_TRUE(SceneManager::IsLoaded("C"));
}

TEST_F(WorldTest, PersistentObjectsSurviveLoads) {
  GameObject* keep = Make("keep");
  // The object was made in scene A, which the load below replaces, so without this call it would
  // go with its scene.
  world.KeepAcrossLoads(*keep);
  Ref<GameObject> ref(keep);
  SceneManager::LoadScene("B");
  Frames(2);
  EXPECT_TRUE(ref);
  EXPECT_EQ(world.FindByPath("keep"), keep);
}

}  // namespace

TEST_F(WorldTest, SystemsOfOnePhaseRunByOrderAndLeaveByOwner) {
  std::vector<std::string> ran;
  int a = 0, b = 0, c = 0;
  // The addresses serve only as owner keys. Equal orders keep the order of joining, so a runs
  // before c, while -10 puts b ahead of both.
  world.JoinFrame(World::Phase::Input, &a, [&] { ran.push_back("a"); });
  world.JoinFrame(World::Phase::Input, &b, [&] { ran.push_back("b"); }, -10);
  world.JoinFrame(World::Phase::Input, &c, [&] { ran.push_back("c"); });
  world.JoinFrame(World::Phase::Late, &a, [&] { ran.push_back("late"); });
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"b", "a", "c", "late"}));
  // Removes both entries that a joined with, in the Input and the Late phase.
  world.LeaveFrame(&a);
  ran.clear();
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"b", "c"}));
}

TEST_F(WorldTest, HandlerOfADestroyedComponentIsNotCalled) {
  Event<int> event;
  std::vector<std::string> heard;
  auto* kept = Make("Kept")->AddComponent<Spy>("kept");
  auto* gone = Make("Gone")->AddComponent<Spy>("gone");
  // The first argument ties the handler to that component's life: nothing removes the handler of
  // gone by hand, yet the second Invoke passes it over.
  event.Add(kept, [&](int) { heard.push_back("kept"); });
  event.Add(gone, [&](int) { heard.push_back("gone"); });
  // Raised in the frame of the destroy, the handler still runs: destruction happens at the end of the frame.
  world.Destroy(gone->gameObject());
  event.Invoke(1);
  Frames(1);
  event.Invoke(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"kept", "gone", "kept"}));
}

// Everything a run leaves behind, in one world after another: none of it reaches the next world.
TEST(World, EachWorldStartsClean) {
  auto assets = std::filesystem::temp_directory_path() / ("zarn-worlds-" + std::to_string(::getpid()));
  std::filesystem::create_directories(assets / "resources");
  SavedSettings store(assets / "store");
  struct Tracked {};
  Tracked tracked;
  int firstDraw = 0;
  // Each pass first checks for a fresh state, then soils it for the next. The store and the
  // tracked object live outside the loop, so what one world pointed to still exists when the next
  // is built.
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE("world " + std::to_string(run));
    // Red is the run number, so a material kept from the world before would read one too low.
    std::ofstream(assets / "resources" / "Tint.json") << R"({"color": [)" << run << R"(, 0, 0]})";
    World world;
    world.assetsDir = assets;
    EXPECT_EQ(Time::time(), 0);
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(LiveList<Tracked>::Items().empty());
    EXPECT_EQ(Resources::Load<Material>("Tint")->color.r, run);  // read afresh, not the last world's copy
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_TRUE(Input::BeginFrame().empty());
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_THROW(SavedKeys::HasKey("Coins"), std::logic_error);
    int draw = Random::Range(0, 1 << 30);
    if (run == 0) firstDraw = draw;
    EXPECT_EQ(draw, firstDraw);  // the same seed in every world

    world.Step(0.5f);
    Time::SetTimeScale(0);
    LiveList<Tracked>::Add(&tracked);
    Application::Quit();
    Input::QueuePointer(Input::PointerPhase::Down, {1, 1});
    Input::QueueKey(KeyCode::Space, true);
    // Takes in Space, leaving it held, while Return is queued afterwards and stays waiting. The
    // next world must therefore start without held keys and with an empty queue.
    Input::BeginFrame();
    Input::QueueKey(KeyCode::Return, true);
    Screen::SetSize(10, 10);
    SavedKeys::Bind(&store);
    Random::InitState(99);
  }
  std::filesystem::remove_all(assets);
}
