// A menu-like test world with the gift phone wired up in code, talking to a loopback gift service.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GiftService.h"
#include "gifts/FetchGifts.h"
#include "gifts/GiftSection.h"
#include "gifts/GiftsWindow.h"
#include "gifts/Phone.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "platform/web/WebClient.h"
#include "platform/core/World.h"
#include "text/PersianLang.h"

namespace gifttest {

// The phone, the gifts window and the card as the menu scene wires them.
class GiftPhoneWorld : public ::testing::Test {
 protected:
  // The three texts differ, so a check on the shown message also tells which kind of failure was
  // recognised.
  static constexpr const char* kNoInternet = "no internet";
  static constexpr const char* kNotAvailable = "server not available";
  static constexpr const char* kGeneral = "general error";

  // The listeners are added before the scene is loaded, so nothing logged while it is built is
  // missed. The builder must be set before LoadNow, and the one frame afterwards lets the new
  // components start before a test touches them.
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    engine::Log::Stream().Add(this, [this](const std::string& line, const std::string&, engine::LogType) {
      logLines.push_back(line);
    });
    Quellwind::FetchGifts::OnCollected.Add(this, [this](int category, int item) { collected.push_back({category, item}); });
    // The client is polled inside each frame, so replies reach the game only while the world is
    // stepped, and a test can check the state between two frames without a reply slipping in.
    world.JoinFrame(engine::World::Phase::BeforeSequences, this, [this] { web.Poll(); });
    world.sceneBuilder = [this](engine::Scene& s) { Build(s); };
    world.LoadNow("Menu");
    Frames(1);
  }
  // Both lists outlive the fixture and hold lambdas that capture it; left in place, they would be
  // called on a destroyed object by the next test.
  void TearDown() override {
    engine::Log::Stream().Remove(this);
    Quellwind::FetchGifts::OnCollected.Remove(this);
  }

  // Fills the fixture's pointers while the scene is being created. They stay null until LoadNow
  // has run.
  void Build(engine::Scene& s) {
    auto make = [&s](const std::string& name, engine::GameObject* parent = nullptr) {
      engine::GameObject* go = s.CreateObject(name);
      if (parent) go->transform.SetParent(&parent->transform);
      return go;
    };
    make("PersianLang")->AddComponent<Toruk::PersianLang>();
    phoneRoot = make("PhonePanel");
    screen = make("ScreenText", phoneRoot)->AddComponent<engine::Text>();
    windowRoot = make("GiftsPanel");
    downloading = make("Downloading", windowRoot);
    errorSection = make("Error", windowRoot);
    errorText = make("ErrorText", errorSection)->AddComponent<engine::Text>();
    noGifts = make("NoGifts", windowRoot);
    closeButton = make("CloseButton", windowRoot);
    cardRoot = make("Card", windowRoot);
    icon = make("Icon", cardRoot)->AddComponent<engine::Image>();
    itemName = make("ItemName", cardRoot)->AddComponent<engine::Text>();
    reason = make("Reason", cardRoot)->AddComponent<engine::Text>();

    // The card component sits on the very object it shows and hides.
    card = cardRoot->AddComponent<Quellwind::GiftSection>();
    card->myObject = cardRoot;
    card->itemImage = icon;
    card->itemNameText = itemName;
    card->reasonText = reason;

    // The window component has an object of its own beside the panel it controls, so closing the
    // panel does not deactivate the component. The phone below is set up the same way.
    window = make("GiftsWindow")->AddComponent<Quellwind::GiftsWindow>();
    window->myObject = windowRoot;
    window->downloadingObject = downloading;
    window->errorSectionObject = errorSection;
    window->noGiftsObject = noGifts;
    window->closeButtonObject = closeButton;
    window->giftSection = card;
    window->errorText = errorText;

    engine::GameObject* phoneObject = make("Phone");
    phone = phoneObject->AddComponent<Quellwind::Phone>();
    keySound = phoneObject->AddComponent<engine::AudioSource>();
    keySound->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"key", "key.wav", 0.08f});
    phone->myObject = phoneRoot;
    phone->screenText = screen;
    phone->dialButtonSoundEffect = keySound;
    phone->giftsWindow = window;

    fetch = make("FetchGifts")->AddComponent<Quellwind::FetchGifts>();
    // Tests may replace this address before dialling, to reach a missing path or a closed port.
    fetch->webserviceUrl = service.Url();
    fetch->noInternetErrorMessage = kNoInternet;
    fetch->serverNotAvailableErrorMessage = kNotAvailable;
    fetch->generalErrorMessage = kGeneral;
    // Each entry is a category, its picture and its name format: category -1 with item 100 shows
    // "100 coins", category 2 with item 7 shows "box 7". Other categories have no entry, which one
    // test relies on.
    fetch->categories = {{-1, coinIcon, "{0} coins"}, {2, giftIcon, "box {0}"}};
    fetch->phone = phone;
  }

  // Game time moves by a fixed 1/60 s per frame, however long the frame really takes.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
  }
  // Steps frames, giving the network a little real time each, until `done` holds or 10 s pass.
  bool StepUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // Frames alone take almost no real time, so without this wait the loop would spin while the
      // reply is on its way. The frame after it polls the client and handles what came.
      web.Wait(std::chrono::milliseconds(5));
      Frames(1);
    }
    // Asked once more, so the result is right even if the condition came true in the last frame
    // before the deadline.
    return done();
  }
  // Downloading is switched off when a reply is handled in an open window. In a closed window it
  // stays on and this would run out its 10 s, so such a test has to wait for something else.
  bool WaitForReply() {
    return StepUntil([this] { return !downloading->activeSelf(); });
  }
  // Presses the keys one at a time, as a player would. The request starts within DialButton_Click,
  // so the downloading state can be checked right after this call, before any frame.
  void Dial(const std::string& number) {
    fetch->Activate();
    for (char c : number) phone->KeypadButton_Click(std::string(1, c));
    phone->DialButton_Click();
  }
  // Counts whole lines that are equal, not lines that contain the text.
  int LinesOf(const std::string& line) const {
    int n = 0;
    for (auto& l : logLines) n += l == line;
    return n;
  }

  // Tests compare these pointers with the shown sprite, so another sprite with the same values
  // would not pass.
  std::shared_ptr<const engine::Sprite> coinIcon = std::make_shared<engine::Sprite>(engine::Sprite{"coin.png", 8, 8});
  std::shared_ptr<const engine::Sprite> giftIcon = std::make_shared<engine::Sprite>(engine::Sprite{"gift.png", 8, 8});
  // Declared before the world and the client, so it is destroyed after them and its address stays
  // good for as long as they can send requests.
  GiftService service;
  engine::World world;
  engine::WebClient web;
  std::vector<std::string> logLines;
  std::vector<std::pair<int, int>> collected;

  // The scene's objects, which the fixture only points at and never deletes.
  Quellwind::FetchGifts* fetch = nullptr;
  Quellwind::Phone* phone = nullptr;
  Quellwind::GiftsWindow* window = nullptr;
  Quellwind::GiftSection* card = nullptr;
  engine::AudioSource* keySound = nullptr;
  engine::GameObject *phoneRoot = nullptr, *windowRoot = nullptr, *downloading = nullptr, *errorSection = nullptr,
                     *noGifts = nullptr, *closeButton = nullptr, *cardRoot = nullptr;
  engine::Text *screen = nullptr, *errorText = nullptr, *itemName = nullptr, *reason = nullptr;
  engine::Image* icon = nullptr;
};

}  // namespace gifttest
