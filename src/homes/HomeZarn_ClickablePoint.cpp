#include "homes/HomeZarn_ClickablePoint.h"

#include "homes/ZarnStage.h"
#include "homes/Zarn_HomeManager.h"
#include "quests/New_QuestManager.h"

void HomeZarn_ClickablePoint::OnTap() {
  Zarn_HomeManager* home = Zarn_HomeManager::Instance();
  // A tap with no step on show must not move the saved quest index on.
  if (!home || !home->IsWaitingForTap()) return;
  const int index = New_QuestManager::currentQuestIndex() + 1;
  New_QuestManager::SetCurrentQuestIndex(index);
  ZarnStage::MakeCurrent(index);
  home->OnNextButtonClicked();
}
