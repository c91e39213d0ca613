// Display data of one gift category: the card's icon and the name format that receives the item number.
#pragma once
#include <memory>
#include <string>

#include "platform/content/ClassInfo.h"
#include "platform/ui/Sprite.h"

namespace Quellwind {

struct RewardCategory {
  int categoryIndex = 0;  // matches GiftStruct::CategoryID; -1 for coins
  std::shared_ptr<const engine::Sprite> icon;
  std::string textFormat;  // "{0}" receives the item number

  static void Describe(engine::ClassInfo<RewardCategory>& c) {
    c.Field("categoryIndex", &RewardCategory::categoryIndex).Field("icon", &RewardCategory::icon);
    c.Field("textFormat", &RewardCategory::textFormat);
  }
};

}  // namespace Quellwind
