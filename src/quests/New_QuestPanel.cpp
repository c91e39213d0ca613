/*
 * Takes the current quest from its opening dialogue to whatever follows it. OpenInfoPanel starts
 * the dialogue and passes AfterBeforeBuyDialogue as the callback, which either lets the quest
 * manager carry on or calls InitializeQuestPanel to show and fill the panel. The quest is fetched
 * from the manager again at each step, not kept in between.
 */
#include "quests/New_QuestPanel.h"

#include <string>

#include "dialogue/Bexo_DialogueManager.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "quests/New_QuestData.h"
#include "quests/New_QuestManager.h"

void New_QuestPanel::OpenInfoPanel() {
  New_QuestManager* quests = New_QuestManager::Instance();
  if (!quests || !quests->currentQuest) return;
  const New_QuestData& quest = *quests->currentQuest;
  if (New_QuestManager::currentQuestIndex() == 4)
    if (GameManager* game = GameManager::Instance(); game && game->buyTutorial) game->buyTutorial->SetActive(true);
  // Without an opening dialogue the flags read in AfterBeforeBuyDialogue are not consulted: the
  // panel opens if there is dialogue for after the purchase, and otherwise nothing more happens.
  if (quest.beforeBuyDialogues.empty()) {
    if (!quest.afterBuyDialogues.empty()) InitializeQuestPanel();
    return;
  }
  if (Bexo_DialogueManager* dialogue = Bexo_DialogueManager::Instance())
    dialogue->StartDialogue(quest.beforeBuyDialogues, [this] { AfterBeforeBuyDialogue(); });
}

void New_QuestPanel::AfterBeforeBuyDialogue() {
  New_QuestManager* quests = New_QuestManager::Instance();
  if (!quests || !quests->currentQuest) return;
  const New_QuestData& quest = *quests->currentQuest;
  if (quest.isOnlyDialogue) return quests->NextQuest();
  // Both flags together must be tested before the next condition, which holds for either one: yard
  // and inner give the home transition, yard alone the black page.
  if (quest.isAtHome_Yard && quest.isAtHome_Inner) return quests->StartCoroutine(quests->HomeTransitionWithDialogues());
  if (quest.isAtHome_Yard || quest.isAtHome_Inner || quest.isAtHome_ZARN || quest.isEndPart)
    return quests->StartCoroutine(quests->BlackPageAppearThenStartDialogue());
  InitializeQuestPanel();
}

void New_QuestPanel::InitializeQuestPanel() {
  gameObject().SetActive(true);
  New_QuestManager* quests = New_QuestManager::Instance();
  if (!quests || !quests->currentQuest) return;
  const New_QuestData& quest = *quests->currentQuest;
  if (questSprite) {
    questSprite->sprite = quest.questSprite;
    // An image with no sprite draws as a plain white box: a quest without a picture shows none.
    questSprite->gameObject().SetActive(quest.questSprite != nullptr);
  }
  if (coinRequirementText) coinRequirementText->SetText(std::to_string(quest.coinRequirement));
  if (coinRequirementText_Ads) coinRequirementText_Ads->SetText(std::to_string(quest.coinAfter_ADS));
  if (questInfoText) questInfoText->SetText(quest.questInfoPanel);
}

void New_QuestPanel::ClosePanel() { gameObject().SetActive(false); }
