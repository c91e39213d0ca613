// portrait-sheet: one portrait rig with its six expressions side by side, drawn by the window backend into a PNG.
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "platform/content/EngineClasses.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/portrait/SkeletonGraphic.h"
#include "platform/sdl/SdlApp.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Each name serves as the label, as part of the portrait's object name and as the animation to
// play, so the rig needs animations called exactly this. BuildSheet counts to six and divides the
// width by six on its own, so a change in length must be made there too.
const char* kFaces[] = {"idle-adi", "idle-asabani", "idle-narahat", "idle-khande", "idle-tajob", "idle-tars"};

// Needs a loaded scene, since it creates the object in the first one. A null parent leaves the
// object at the top of that scene.
engine::GameObject* Make(engine::World& world, const std::string& name, engine::GameObject* parent) {
  engine::GameObject* go = world.LoadedScenes()[0]->CreateObject(name);
  if (parent) go->transform.SetParent(&parent->transform, false);
  world.Place(*go);
  return go;
}

engine::RectTransform* Stretched(engine::GameObject* go) {
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  return rt;
}

// Six columns over a warm backdrop, each with its expression's name and the rig posed in it at `scale`.
void BuildSheet(engine::World& world, std::shared_ptr<const engine::SkeletonData> rig, float scale) {
  auto* canvas = Make(world, "Canvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  Stretched(canvas);
  canvas->AddComponent<engine::Image>()->color = {0.93f, 0.87f, 0.76f, 1};
  float column = engine::Canvas::kReferenceWidth / 6;
  for (int i = 0; i < 6; ++i) {
    // Positions count from the canvas's middle, and the half steps to a column's centre. A width
    // of 1200 would give columns of 200 with centres from -500 to 500.
    float x = -engine::Canvas::kReferenceWidth / 2 + column * (i + 0.5f);
    auto* label = Make(world, kFaces[i], canvas);
    auto* lr = label->AddComponent<engine::RectTransform>();
    lr->anchoredPosition = {x, 0};
    lr->sizeDelta = {column, 50};
    auto* text = label->AddComponent<engine::Text>();
    text->SetText(kFaces[i]);
    text->color = {0.25f, 0.17f, 0.13f, 1};
    // The portrait is an object beside the label, not above it, so its scale leaves the label's
    // size alone.
    auto* portrait = Make(world, std::string("Portrait ") + kFaces[i], canvas);
    portrait->AddComponent<engine::RectTransform>()->anchoredPosition = {x, 340};
    portrait->transform.localScale = {scale, scale, scale};
    auto* widget = portrait->AddComponent<engine::SkeletonGraphic>();
    widget->skeletonDataAsset = rig;
    // With time standing still for the widget, the later step does not move the expression on from
    // its start.
    widget->timeScale = 0;
    // The rig is assigned before this call and the animation chosen after it, when the widget has
    // been set up from the rig.
    widget->Initialize(true);
    widget->GetAnimationState().SetAnimation(1, kFaces[i], true);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws a portrait rig's six expressions side by side"};
  std::filesystem::path assets = "assets", out;
  std::string rigName;
  float scale = 0.15f;
  app.add_option("--assets", assets, "The content folder")->check(CLI::ExistingDirectory);
  app.add_option("--rig", rigName, "Resource name of the rig")->required();
  app.add_option("--scale", scale, "The portrait's scale on the sheet");
  app.add_option("--out", out, "The PNG to write")->required();
  CLI11_PARSE(app, argc, argv);

  // SDL reads the variable when the window opens, so it is set before that. The final 0 keeps a
  // driver the caller has already chosen.
  if (!std::getenv("DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Declared before the world and the rig, so it is destroyed after them.
  engine::sdl::SdlApp window;
  std::string error;
  engine::sdl::WindowOptions options;
  options.width = 1920;
  options.height = 1080;
  options.hidden = true;
  options.vsync = false;
  options.assetsDir = assets;
  // No window gives exit status 2; a rig that does not load or a failed screenshot gives 1.
  if (!window.Open(options, &error)) {
    std::cerr << "portrait-sheet: cannot open a window: " << error << "\n";
    return 2;
  }
  engine::RegisterEngineClasses();
  engine::World world;
  world.assetsDir = assets;
  // The builder adds nothing, so the scene holds only what BuildSheet puts in it.
  world.sceneBuilder = [](engine::Scene&) {};
  world.LoadNow("Sheet");
  auto rig = engine::Resources::Load<engine::SkeletonData>(rigName);
  if (!rig) return 1;  // the loader has said why
  BuildSheet(world, rig, scale);
  // The sheet's objects go through one frame's step before the picture is taken.
  world.Step(1.0f / 60);
  if (!window.Screenshot(out, &error)) {
    std::cerr << "portrait-sheet: " << error << "\n";
    return 1;
  }
  return 0;
}
