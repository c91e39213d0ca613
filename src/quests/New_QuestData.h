// A quest record: where the quest happens, its button, price, dialogues, cast and the flags that pick
// its cutscene path. One record a file under assets/, loaded once and shared; never changed at run time.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/EnumNames.h"
#include "dialogue/Bexo_DialogueData.h"
#include "platform/content/ClassInfo.h"
#include "platform/content/TemplateAsset.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Sprite.h"

struct New_QuestData {
  enum class QuestType : int32_t { None, Enter, Buy, Investigate, Speak };
  // Cast templates: object files whose root carries a Bexo_CharacterBehaviour.
  using CharacterTemplates = std::vector<std::shared_ptr<const engine::TemplateAsset>>;

  QuestType questActivateButton = QuestType::None;
  std::string questName;
  std::string questInfoPanel;
  int coinRequirement = 0;
  int coinAfter_ADS = 0;
  std::shared_ptr<const engine::Sprite> questSprite;
  engine::Vector3 questPos;
  engine::Vector3 questSpawnPoint;
  engine::Quaternion questSpawnPoint_playerRotation;
  engine::Vector3 questRotation;  // Euler degrees
  std::vector<int> yard_DisabledCharacterIndex;
  std::vector<int> home_DisabledCharacterIndex;
  CharacterTemplates spawnCharacters;
  std::vector<engine::Vector3> spawnPoints;
  std::vector<engine::Quaternion> rotationSpawnPoints;
  bool isMoving = false;
  std::vector<engine::Vector3> movePoints;
  bool isActiveAfterChangeScene = false;
  bool isFollowing = false;
  bool isAtHome_Yard = false;
  bool isAtHome_Inner = false;
  bool isAtHome_ZARN = false;
  bool isEndPart = false;
  bool isEndPart_Inner = false;
  bool isOnlyDialogue = false;
  bool isBlackPageAppear = false;
  bool isAfterWhileAppear = false;
  bool isDialogueTrigger = false;
  bool isRinging = false;
  bool isRingingAfterBuy = false;
  bool isBecomingDestroy = false;
  CharacterTemplates charactersBetweenDialogues;
  std::vector<engine::Quaternion> charactersBetweenRotationPoints;
  std::vector<engine::Vector3> charactersBetweenSpawnPoints;
  std::vector<engine::Vector3> charactersBetweenGoPoint;
  DialogueList beforeBuyDialogues;
  DialogueList afterBuyDialogues;
  DialogueList dontHaveEnoughCoinDialogues;
  DialogueList backToGameplayFromAnyHome;
  DialogueList zarnHomeInnerDialogue;
  DialogueList yardDialogues;
  DialogueList innerDialogues;

  static void Describe(engine::ClassInfo<New_QuestData>& c);
};

template <>
struct engine::EnumNames<New_QuestData::QuestType> {
  using T = New_QuestData::QuestType;
  static constexpr std::pair<T, const char*> values[] = {
      {T::None, "None"}, {T::Enter, "Enter"}, {T::Buy, "Buy"}, {T::Investigate, "Investigate"}, {T::Speak, "Speak"}};
};

// A record loads like any data asset, then its content check reports what the code will not repair.
template <>
struct engine::AssetLoader<New_QuestData> {
  static std::shared_ptr<const New_QuestData> Load(const std::filesystem::path& file, const LoadContext& ctx,
                                                   const std::string& jsonPath);
};
