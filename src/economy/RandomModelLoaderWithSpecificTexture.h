// The store's car spawner: a random model with its material on a random point, never the same point twice
// in a row; near the player a "fix" button swaps it for another, and the old one goes 5 seconds later.
#pragma once
#include <vector>

#include "economy/ModelWithMaterial.h"
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

class RandomModelLoaderWithSpecificTexture : public engine::Component {
 public:
  static constexpr float kRemovalDelay = 5;

  std::vector<ModelWithMaterial> modelsWithMaterials;
  std::vector<engine::Ref<engine::GameObject>> pointCars;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::Image> buttonFix;
  float proximityDistance = 5;
  engine::Ref<engine::GameObject> currentModel;
  engine::Ref<engine::GameObject> currentPointCar;
  engine::Ref<engine::GameObject> modelToDestroy;
  int previousPointCarIndex = -1;

  static void Describe(engine::ClassInfo<RandomModelLoaderWithSpecificTexture>& c) {
    using R = RandomModelLoaderWithSpecificTexture;
    c.Field("modelsWithMaterials", &R::modelsWithMaterials).Field("pointCars", &R::pointCars);
    c.Field("player", &R::player).Field("buttonFix", &R::buttonFix).Field("proximityDistance", &R::proximityDistance);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  void PlaceModel();
  void Fix();
  void RemoveOldModel();
  void ShowFixButton(bool shown);
};
