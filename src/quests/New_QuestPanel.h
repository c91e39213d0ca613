// The quest panel: plays the quest's before-buy dialogue, then moves the story on by itself or shows
// the price, the discounted price, the picture and the description.
#pragma once
#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RtlText.h"

class New_QuestPanel : public engine::Component {
 public:
  engine::Ref<engine::Image> questSprite;
  engine::Ref<engine::RtlText> coinRequirementText;
  engine::Ref<engine::RtlText> coinRequirementText_Ads;
  engine::Ref<engine::RtlText> questInfoText;

  void OpenInfoPanel();
  void InitializeQuestPanel();
  void ClosePanel();

  static void Describe(engine::ClassInfo<New_QuestPanel>& c) {
    c.Field("questSprite", &New_QuestPanel::questSprite).Field("coinRequirementText", &New_QuestPanel::coinRequirementText);
    c.Field("coinRequirementText_Ads", &New_QuestPanel::coinRequirementText_Ads);
    c.Field("questInfoText", &New_QuestPanel::questInfoText);
    c.Method("OpenInfoPanel", &New_QuestPanel::OpenInfoPanel).Method("InitializeQuestPanel", &New_QuestPanel::InitializeQuestPanel);
    c.Method("ClosePanel", &New_QuestPanel::ClosePanel);
  }

 private:
  // The choice once the before-buy dialogue has ended.
  void AfterBeforeBuyDialogue();
};
