/*
 * Start has to find the tagged player and a non-empty point list before Update does anything. From
 * then on the distance is polled, and the button is touched only when the answer changes.
 */
#include "player/ButtonVisibilityController.h"

#include "economy/PointCar.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

void ButtonVisibilityController::Start() {
  player = engine::World::Get().FindWithTag("Player");
  if (!player) return engine::Log::Error("پلیر با تگ 'Player' پیدا نشد!");
  if (pointCars.empty()) return engine::Log::Error("آرایه PointCars نال یا خالی است!");
  // Matches the initial false of isButtonActive. Update acts on changes alone, so a button left
  // visible here would stay visible away from the points.
  if (buttonFix) buttonFix->gameObject().SetActive(false);
  ready = true;
}

void ButtonVisibilityController::Update() {
  if (!ready || !player) return;
  const bool active = NearALoadedPoint();
  if (active == isButtonActive) return;
  if (buttonFix) buttonFix->gameObject().SetActive(active);
  isButtonActive = active;
}

bool ButtonVisibilityController::NearALoadedPoint() const {
  for (auto& point : pointCars) {
    PointCar* car = point ? point->GetComponent<PointCar>() : nullptr;
    if (car && car->hasModel &&
        engine::Vector3::Distance(point->transform.position(), player->transform.position()) <= activationDistance)
      return true;
  }
  return false;
}
