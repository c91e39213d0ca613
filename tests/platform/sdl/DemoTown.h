// A small town built in code for drawing tests and the frame benchmark: ground, houses, trees, a walking
// player with a shadow, a light, a camera, and a canvas with a panel, labels, a button and a joystick.
#pragma once
#include <string>

#include "platform/core/Animator.h"
#include "platform/ui/Button.h"
#include "platform/view/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/input/Joystick.h"
#include "platform/view/Light.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Renderer.h"
#include "platform/ui/RtlText.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "platform/core/World.h"

namespace demo {

using namespace engine;

// The function shares its name with the Shape type. Shape::Box still finds the type, because a
// name before :: is never looked up as a function. The object is not placed in the world here: the
// caller does that, BuildTown for all roots at its end and AddBoxes one by one.
inline GameObject* Shape(Scene& s, const std::string& name, Shape shape, Vector3 pos, Vector3 scale, Color c) {
  GameObject* go = s.CreateObject(name);
  go->transform.localPosition = pos;
  go->transform.localScale = scale;
  auto* r = go->AddComponent<Renderer>();
  r->shape = shape;
  r->color = c;
  return go;
}

// With anchors and pivot all at (0, 0), `r` is simply the offset from the parent's corner and the
// size. A null parent makes a root object.
inline GameObject* Ui(Scene& s, GameObject* parent, const std::string& name, Rect r) {
  GameObject* go = s.CreateObject(name);
  if (parent) go->transform.SetParent(&parent->transform, false);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 0};
  rt->anchoredPosition = {r.x, r.y};
  rt->sizeDelta = {r.width, r.height};
  return go;
}

// Builds into `s` and places every root; the camera looks at the town centre from the south.
inline void BuildTown(World& world, Scene& s) {
  GameObject* cam = s.CreateObject("Main Camera");
  // From 6 up and tilted down by 20 degrees, the view meets the ground about 16.5 ahead, near z =
  // 2.5.
  cam->transform.localPosition = {0, 6, -14};
  cam->transform.localRotation = Quaternion::Euler(20, 0, 0);
  cam->AddComponent<Camera>();
  GameObject* sun = s.CreateObject("Sun");
  sun->transform.localRotation = Quaternion::Euler(50, -30, 0);
  sun->AddComponent<Light>();
  Shape(s, "Ground", Shape::Plane, {0, 0, 0}, {10, 1, 10}, {0.45f, 0.6f, 0.35f, 1});
  for (int i = 0; i < 40; ++i) {
    // Ten houses to a row, 8 apart, and four rows 10 apart: house 23 stands at x = -36 + 24 = -12,
    // z = 6 + 20 = 26.
    float x = -36.0f + (i % 10) * 8, z = 6.0f + (i / 10) * 10;
    Shape(s, "House" + std::to_string(i), Shape::Box, {x, 1.5f, z}, {5, 3, 5}, {0.8f, 0.7f, 0.55f, 1});
    // The walls end at height 3, so a roof 1.5 high has its centre at 3 + 0.75.
    Shape(s, "Roof" + std::to_string(i), Shape::Cone, {x, 3.75f, z}, {6, 1.5f, 6}, {0.65f, 0.25f, 0.2f, 1});
  }
  for (int i = 0; i < 20; ++i) {
    float x = -30.0f + i * 3;
    Shape(s, "Trunk" + std::to_string(i), Shape::Cylinder, {x, 0.75f, 1}, {0.3f, 0.75f, 0.3f}, {0.4f, 0.3f, 0.2f, 1});
    Shape(s, "Leaves" + std::to_string(i), Shape::Sphere, {x, 2, 1}, {1.4f, 1.4f, 1.4f}, {0.2f, 0.5f, 0.2f, 1});
  }
  GameObject* player = Shape(s, "Player", Shape::Capsule, {0, 1, 0}, {1, 1, 1}, {0.9f, 0.2f, 0.2f, 1});
  player->tag = "Player";
  player->GetComponent<Renderer>()->castShadow = true;
  player->AddComponent<Animator>()->SetBool("walk", true);

  GameObject* canvas = Ui(s, nullptr, "Canvas", {0, 0, 1280, 720});
  // Ui has pinned the canvas to a corner with a fixed size. Once the anchors are stretched, that
  // size would be added to the parent's, so it is set to zero.
  canvas->GetComponent<RectTransform>()->anchorMax = {1, 1};
  canvas->GetComponent<RectTransform>()->sizeDelta = {0, 0};
  canvas->AddComponent<Canvas>();
  Ui(s, canvas, "Panel", {20, 20, 200, 100})->AddComponent<Image>()->color = {0.1f, 0.2f, 0.8f, 1};
  auto* label = Ui(s, canvas, "QuestLabel", {800, 20, 460, 60})->AddComponent<RtlText>();
  label->SetText("سلام دنیا 123");
  auto* plain = Ui(s, canvas, "Coins", {20, 140, 200, 40})->AddComponent<Text>();
  plain->SetText("Coins: 120");
  GameObject* pause = Ui(s, canvas, "PauseButton", {1180, 620, 80, 80});
  pause->AddComponent<Image>()->color = {0.9f, 0.9f, 0.9f, 1};
  pause->AddComponent<Button>();
  Ui(s, canvas, "JoystickArea", {0, 360, 640, 360})->AddComponent<Joystick>();
  // Has to come last: a root created after this loop would not be placed.
  for (GameObject* root : s.RootObjects()) world.Place(*root);
}

// `n` more boxes in a grid beyond the houses.
inline void AddBoxes(World& world, Scene& s, int n) {
  for (int i = 0; i < n; ++i) {
    GameObject* go = Shape(s, "Extra" + std::to_string(i), Shape::Box,
                           {-50.0f + (i % 50) * 2, 0.5f, 50.0f + (i / 50) * 2}, {1, 1, 1}, {0.3f, 0.3f, 0.9f, 1});
    world.Place(*go);
  }
}

}  // namespace demo
