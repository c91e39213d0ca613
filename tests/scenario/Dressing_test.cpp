// The dressed content: every cast template is a figure that walks from its own animator, and the town, the
// homes, the Zarn house, the store and the menu load furnished, the rooms drawn without the town around them;
// the town's full-screen pages cover its interface and its quest panel reads top down.
#include <gtest/gtest.h>

#include <string>

#include "cast/Bexo_CharacterBehaviour.h"
#include "platform/content/Asset.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"
#include "platform/view/FigureAnimator.h"
#include "platform/view/Renderer.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(ZARN_SOURCE_DIR) / "assets";

class Dressing : public GameFixture {
 protected:
  Dressing() {
    world.sceneBuilder = [](Scene& s) {
      if (s.name() != "Test") SceneLoader::Build(s, kAssets);
    };
  }
  GameObject* Copy(const std::string& file) {
    LoadContext ctx{"test", kAssets, nullptr};
    auto tmpl = AssetCache::Get<TemplateAsset>(file, ctx, "template");
    return SceneLoader::Instantiate(*tmpl, "Test", {}, {});
  }
};

TEST_F(Dressing, EveryCastMemberIsAFigureThatWalksFromItsOwnAnimator) {
  for (const char* name : {"Darvik", "Lutra", "Pimsa", "Eskol", "Kovrel", "Nubo", "Passerby"}) {
    SCOPED_TRACE(name);
    GameObject* person = Copy(std::string("templates/people/") + name + ".json");
    ASSERT_NE(person, nullptr);
    auto* animator = person->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    if (std::string(name) != "Passerby") {
      auto* cast = person->GetComponent<Bexo_CharacterBehaviour>();
      ASSERT_NE(cast, nullptr);
      EXPECT_EQ(cast->animator.Get(), animator);
    }
    auto* figure = person->GetComponentInChildren<FigureAnimator>();
    ASSERT_NE(figure, nullptr);
    for (auto* limb : {&figure->leftArm, &figure->rightArm, &figure->leftLeg, &figure->rightLeg})
      ASSERT_TRUE(*limb) << "a limb is missing";
    EXPECT_GE(person->GetComponentsInChildren<Renderer>().size(), 15u) << "head, hair, eyes, body, arms, hands, legs, shoes";
    Frames(1);
    Quaternion rest = figure->leftLeg->transform.localRotation;
    animator->SetBool("walk", true);
    Seconds(0.15);
    EXPECT_GT(Quaternion::Angle(rest, figure->leftLeg->transform.localRotation), 5);
  }
}

TEST_F(Dressing, FurnishedScenesLoadAndRoomsHideTheTown) {
  struct Case {
    const char* scene;
    size_t renderers;
    bool room;
  };
  for (Case c : {Case{"Gameplay", 800, false}, Case{"Menu", 800, false}, Case{"Store", 20, false},
                 Case{"Home_Yard", 80, true}, Case{"Home_Inner", 80, true}, Case{"Yard_Zarn", 80, true},
                 Case{"Home_Zarn", 80, true}}) {
    SCOPED_TRACE(c.scene);
    world.LoadNow(c.scene);
    Frames(1);
    EXPECT_GT(Renderer::allRenderers().size(), c.renderers);
    if (!c.room) continue;
    ASSERT_NE(Camera::current(), nullptr);
    EXPECT_TRUE(Camera::current()->ownSceneOnly);
  }
}

TEST_F(Dressing, TheFamilyAtHomeAreFiguresNotStandIns) {
  for (const char* scene : {"Home_Yard", "Home_Inner"}) {
    SCOPED_TRACE(scene);
    world.LoadNow(scene);
    Frames(1);
    for (const char* who : {"Mother", "Father", "Sister"}) {
      GameObject* person = world.FindByPath(who);
      ASSERT_NE(person, nullptr) << who;
      EXPECT_EQ(person->GetComponent<Renderer>(), nullptr) << who << " keeps a stand-in shape";
      EXPECT_NE(person->GetComponentInChildren<FigureAnimator>(), nullptr) << who;
    }
  }
}

// The canvas draws its children in order, so a town button placed after a full-screen page shows through it.
TEST_F(Dressing, TheTownsFullScreenPagesCoverItsInterface) {
  world.LoadNow("Gameplay");
  Frames(1);
  Transform& canvas = world.FindByPath("Canvas")->transform;
  size_t i = 0;
  while (i < canvas.childCount() && canvas.GetChild(i)->gameObject().name != "EndGamePanel") ++i;
  ASSERT_LT(i, canvas.childCount());
  for (++i; i < canvas.childCount(); ++i) {
    const std::string& name = canvas.GetChild(i)->gameObject().name;
    EXPECT_TRUE(name == "BlackPage" || name == "AfterWhileText" || name == "PausePanel") << name << " over the pages";
  }
  // Over a dialogue and in the rooms the on-screen interface slides out, the ad and shop buttons with it.
  world.FindByPath("Canvas/Hud")->GetComponent<Animator>()->SetBool("disappear", true);
  Seconds(0.5);
  Canvas::ForceUpdateCanvases();
  for (const char* path : {"Canvas/Hud/AdsButton", "Canvas/Hud/ShopButton"}) {
    const Rect& r = world.FindByPath(path)->GetComponent<RectTransform>()->rect();
    EXPECT_LT(r.y + r.height, 0) << path << " stays in view";
  }
}

// UI space is y down: the quest panel reads from its picture at the top to its pay buttons at the bottom.
TEST_F(Dressing, TheQuestPanelReadsDownFromItsPictureToItsPayButtons) {
  world.LoadNow("Gameplay");
  world.FindByPath("Canvas/QuestPanel")->SetActive(true);
  Frames(1);
  Canvas::ForceUpdateCanvases();
  auto rect = [this](const std::string& name) {
    return world.FindByPath("Canvas/QuestPanel" + name)->GetComponent<RectTransform>()->rect();
  };
  auto inside = [](const Rect& r, const Rect& outer) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.width <= outer.x + outer.width &&
           r.y + r.height <= outer.y + outer.height;
  };
  const Rect panel = rect(""), picture = rect("/Picture"), info = rect("/Info"), close = rect("/CloseButton");
  EXPECT_TRUE(inside(panel, {0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight}));
  EXPECT_LE(picture.y + picture.height, info.y) << "the description under the picture";
  EXPECT_TRUE(inside(close, panel));
  EXPECT_LT(close.y, info.y) << "the close control in a top corner";
  for (const char* pay : {"/PayButton", "/PayAdsButton"}) {
    SCOPED_TRACE(pay);
    const Rect button = rect(pay);
    EXPECT_TRUE(inside(button, panel));
    EXPECT_GE(button.y, info.y + info.height) << "the pay buttons under the description";
    EXPECT_GE(button.y, rect("/Price").y + rect("/Price").height) << "the prices over their buttons";
  }
}

}  // namespace
