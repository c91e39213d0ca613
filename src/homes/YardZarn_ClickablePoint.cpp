#include "homes/YardZarn_ClickablePoint.h"

#include "homes/Zarn_YardManager.h"
#include "platform/core/GameObject.h"

void YardZarn_ClickablePoint::OnTap() {
  Zarn_YardManager* yard = Zarn_YardManager::Instance();
  // Hidden by an early tap, the point could never start the walk it is there for.
  if (!yard || !yard->IsWaitingForTap()) return;
  yard->Yard_OnNextButtonClicked();
  gameObject().SetActive(false);
}
