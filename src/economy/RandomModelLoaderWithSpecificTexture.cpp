/*
 * Places a random car and lets the player swap it from close by. Start places the first model,
 * Update shows the button by distance, and a click goes through Fix to PlaceModel again. The
 * outgoing model moves from currentModel to modelToDestroy, where the delayed RemoveOldModel finds
 * it.
 */
#include "economy/RandomModelLoaderWithSpecificTexture.h"

#include "economy/PointCar.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/view/Renderer.h"

void RandomModelLoaderWithSpecificTexture::Start() {
  PlaceModel();
  ShowFixButton(false);
  if (buttonFix)
    if (auto* button = buttonFix->gameObject().GetComponent<engine::Button>()) button->AddListener(this, [this] { Fix(); });
}

void RandomModelLoaderWithSpecificTexture::ShowFixButton(bool shown) {
  if (buttonFix) buttonFix->gameObject().SetActive(shown);
}

void RandomModelLoaderWithSpecificTexture::PlaceModel() {
  if (modelsWithMaterials.empty() || pointCars.empty()) return;
  if (currentModel) {
    // Remembered before currentModel is overwritten below; the first placement has nothing to
    // remember.
    modelToDestroy = currentModel;
    Invoke([this] { RemoveOldModel(); }, kRemovalDelay);
  }
  // The upper bound is excluded: three models give indexes 0 to 2.
  const ModelWithMaterial& pick = modelsWithMaterials[engine::Random::Range(0, static_cast<int>(modelsWithMaterials.size()))];
  int count = static_cast<int>(pointCars.size());
  // Drawn again while it repeats the previous point. With a single point the count check prevents
  // an endless loop, and the initial -1 lets the first draw stand.
  int index = engine::Random::Range(0, count);
  while (count > 1 && index == previousPointCarIndex) index = engine::Random::Range(0, count);
  previousPointCarIndex = index;
  currentPointCar = pointCars[index];
  if (!currentPointCar || !pick.model) return;
  engine::Transform& point = currentPointCar->transform;
  engine::GameObject* model = engine::SceneLoader::Instantiate(*pick.model, point.position(), point.rotation(), &point);
  currentModel = model;
  // Without a material the model keeps the one from its template.
  if (pick.material)
    for (engine::Renderer* r : model->GetComponentsInChildren<engine::Renderer>(true)) r->material = pick.material;
  if (auto* marker = currentPointCar->GetComponent<PointCar>()) marker->hasModel = true;
}

void RandomModelLoaderWithSpecificTexture::Update() {
  if (!currentPointCar) return ShowFixButton(false);
  // A distance equal to the limit still counts as near; without a player the button stays hidden.
  bool near = player && engine::Vector3::Distance(player->transform.position(), currentPointCar->transform.position()) <=
                            proximityDistance;
  ShowFixButton(near);
}

void RandomModelLoaderWithSpecificTexture::Fix() {
  if (!currentModel) return;
  PlaceModel();
  Invoke([this] { RemoveOldModel(); }, kRemovalDelay);
}

void RandomModelLoaderWithSpecificTexture::RemoveOldModel() {
  if (modelToDestroy) engine::World::Get().Destroy(*modelToDestroy);
}
