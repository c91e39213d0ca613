/*
 * Checks the in-game console: which log lines it keeps, how it draws them, and when it listens.
 * Lines sent through Log land in console->logs, and DrawnTexts() runs one GUI pass against a
 * recording backend and returns the labels drawn. The GUI backend and the log echo are static
 * settings, so SetUp changes them and TearDown puts them back.
 */
#include "periphery/Console.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// Records what a GUI pass draws; its buttons report pressed when asked to.
struct RecordingGui : Gui::Backend {
  std::vector<std::pair<std::string, Color>> labels;
  std::vector<std::string> titles;
  bool pressButtons = false;
  Rect Window(int id, Rect r, const std::string& title, const std::function<void()>& body) override {
    titles.push_back(std::to_string(id) + " " + title);
    // The body runs inside this call, so the labels and buttons of the window reach the recorder
    // before the moved rectangle is returned.
    body();
    return {r.x + 5, r.y, r.width, r.height};  // as if dragged
  }
  void BeginScrollView(Vector2&) override {}
  void EndScrollView() override {}
  void Label(const std::string& text, Color color) override { labels.emplace_back(text, color); }
  // The flag presses every button drawn in the pass, whatever its label.
  bool Button(const std::string&, const std::string&) override { return pressButtons; }
  bool Toggle(bool value, const std::string&, const std::string&) override { return value; }
  void DragWindow(Rect) override {}
  void BeginHorizontal() override {}
  void EndHorizontal() override {}
};

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    // Joining the input phase makes each world.Step begin an input frame, which the keys queued by
    // PressToggle depend on.
    world.JoinFrame(World::Phase::Input, this, [] { Input::BeginFrame(); });
    world.sceneBuilder = [](Scene&) {};
    world.LoadNow("Menu");
    GameObject* go = world.LoadedScenes()[0]->CreateObject("Console");
    console = go->AddComponent<My::Console>();
    world.Place(*go);
    world.Step(1.0f / 60);
    Gui::SetBackend(&gui);
  }
  void TearDown() override {
    // The backend points at the gui member, so it must be detached before the fixture is
    // destroyed.
    Gui::SetBackend(nullptr);
    Log::SetEchoToStderr(true);
  }
  void PressToggle() {
    // Press and release get a frame each, so the key is up again and a later call counts as a new
    // press.
    Input::QueueKey(KeyCode::BackQuote, true);
    world.Step(1.0f / 60);
    Input::QueueKey(KeyCode::BackQuote, false);
    world.Step(1.0f / 60);
  }
  std::vector<std::string> DrawnTexts() {
    // Labels pile up across passes, so they are cleared to return this pass alone.
    gui.labels.clear();
    Gui::DrawClients();
    std::vector<std::string> out;
    for (auto& [text, color] : gui.labels) out.push_back(text);
    return out;
  }

  World world;
  RecordingGui gui;
  Ref<My::Console> console;
};

TEST_F(ConsoleTest, ToggleKeyHidesAVisibleConsoleAndEmptiesItsLines) {
  ASSERT_TRUE(console->show);
  Log::Info("one");
  Log::Warning("two");
  ASSERT_EQ(console->logs.size(), 2u);
  PressToggle();
  EXPECT_FALSE(console->show);
  EXPECT_TRUE(console->logs.empty());
  EXPECT_TRUE(DrawnTexts().empty());
  // A line logged while the console is hidden must not be there when it is shown again.
  Log::Info("three");
  PressToggle();
  EXPECT_TRUE(console->show);
  EXPECT_TRUE(console->logs.empty());
}

// Only neighbours are compared: "a", "b", "a" stays three lines, while "a", "a", "b", "b", "a"
// shrinks to three.
TEST_F(ConsoleTest, CollapseHidesOnlyLinesEqualToTheOneBefore) {
  struct Case {
    std::vector<std::string> messages;
    bool collapse;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {{"a", "a", "a"}, true, {"a"}},
      {{"a", "b", "a"}, true, {"a", "b", "a"}},
      {{"a", "a", "b", "b", "a"}, true, {"a", "b", "a"}},
      {{"a", "a", "a"}, false, {"a", "a", "a"}},
  };
  for (const Case& c : cases) {
    // Lines of the previous case would otherwise be drawn too, and its last one could swallow the
    // first line of this case.
    console->logs.clear();
    console->collapse = c.collapse;
    for (auto& m : c.messages) Log::Info(m);
    std::vector<std::string> expected;
    // An info line is drawn as its message followed by " >>> ", so "a" appears as "a >>> ".
    for (auto& m : c.shown) expected.push_back(m + " >>> ");
    EXPECT_EQ(DrawnTexts(), expected) << "collapse " << c.collapse << ", first " << c.messages.front();
  }
}

TEST_F(ConsoleTest, WindowKeepsItsMovesAndColoursLinesByKind) {
  const Rect before = console->windowRect;
  EXPECT_EQ(before, (Rect{20, 20, 1240, 680}));
  Log::Error("e");
  Log::Warning("w");
  Log::Info("i");
  DrawnTexts();
  EXPECT_EQ(gui.titles.back(), "123456 Console");
  // The backend returned the rectangle 5 to the right, and the console must store that result for
  // the move to last: x goes from 20 to 25.
  EXPECT_EQ(console->windowRect.x, before.x + 5);
  ASSERT_EQ(gui.labels.size(), 3u);
  // Labels come in the order logged: red for the error, yellow for the warning, white for the
  // plain line.
  EXPECT_EQ(gui.labels[0].second, (Color{1, 0, 0, 1}));
  EXPECT_EQ(gui.labels[1].second, (Color{1, 0.92156863f, 0.015686275f, 1}));
  EXPECT_EQ(gui.labels[2].second, (Color{1, 1, 1, 1}));
}

TEST_F(ConsoleTest, KeepsOnlyTheNewestLines) {
  Log::SetEchoToStderr(false);
  // The messages run from 0 to kMaxLogs + 4, five more than fit, so 0 to 4 are dropped and "5"
  // becomes the oldest.
  for (size_t i = 0; i < My::Console::kMaxLogs + 5; ++i) Log::Info(std::to_string(i));
  Log::SetEchoToStderr(true);
  ASSERT_EQ(console->logs.size(), My::Console::kMaxLogs);
  EXPECT_EQ(console->logs.front().message, "5");
  EXPECT_EQ(console->logs.back().message, std::to_string(My::Console::kMaxLogs + 4));
}

TEST_F(ConsoleTest, ClearButtonEmptiesTheList) {
  Log::Info("x");
  gui.pressButtons = true;
  DrawnTexts();
  EXPECT_TRUE(console->logs.empty());
}

TEST_F(ConsoleTest, SurvivesSceneLoadsAndListensOnlyWhileEnabled) {
  world.LoadNow("Gameplay");
  world.Step(1.0f / 60);
  // The Ref is tested before use because a console destroyed with the old scene would leave
  // nothing to read.
  ASSERT_TRUE(console);
  Log::Info("after load");
  EXPECT_EQ(console->logs.back().message, "after load");
  console->SetEnabled(false);
  Log::Info("while disabled");
  EXPECT_EQ(console->logs.back().message, "after load");
  // The older line is still in logs, so the empty result shows that a disabled console does not
  // draw at all.
  EXPECT_TRUE(DrawnTexts().empty());
}

}  // namespace
