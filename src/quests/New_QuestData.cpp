/*
 * Turns a quest's JSON file into one shared, read-only record. Describe ties the field names to
 * the struct's members, and Load uses that table to fill a fresh record. The checks run after the
 * read because they look at the finished fields: first the templates in the two cast lists, then
 * the wider content check. Template faults go to the load context, while the content check's
 * findings go to the log as warnings.
 */
#include "quests/New_QuestData.h"

#include "content/QuestContentCheck.h"
#include "platform/core/Log.h"

using Q = New_QuestData;

namespace {

// Names an unfit template by its place in the list, so the third entry of spawnCharacters is
// reported as spawnCharacters[2]. A null entry is passed over but still counts towards the places
// after it.
void ExpectCharacterTemplates(const Q::CharacterTemplates& list, const char* field, const engine::LoadContext& ctx) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && !QuestContentCheck::IsCharacterTemplate(*list[i]))
      ctx.Fail(std::string(field) + "[" + std::to_string(i) + "]",
               "the template's root has no Bexo_CharacterBehaviour");
}

}  // namespace

// A member without an entry here is not filled by Load and keeps its default from the header, so a
// new field needs a line here too.
void New_QuestData::Describe(engine::ClassInfo<New_QuestData>& c) {
  c.Field("questActivateButton", &Q::questActivateButton).Field("questName", &Q::questName);
  c.Field("questInfoPanel", &Q::questInfoPanel).Field("coinRequirement", &Q::coinRequirement);
  c.Field("coinAfter_ADS", &Q::coinAfter_ADS).Field("questSprite", &Q::questSprite);
  c.Field("questPos", &Q::questPos).Field("questSpawnPoint", &Q::questSpawnPoint);
  c.Field("questSpawnPoint_playerRotation", &Q::questSpawnPoint_playerRotation);
  c.Field("questRotation", &Q::questRotation);
  c.Field("yard_DisabledCharacterIndex", &Q::yard_DisabledCharacterIndex);
  c.Field("home_DisabledCharacterIndex", &Q::home_DisabledCharacterIndex);
  c.Field("spawnCharacters", &Q::spawnCharacters).Field("spawnPoints", &Q::spawnPoints);
  c.Field("rotationSpawnPoints", &Q::rotationSpawnPoints).Field("isMoving", &Q::isMoving);
  c.Field("movePoints", &Q::movePoints).Field("isActiveAfterChangeScene", &Q::isActiveAfterChangeScene);
  c.Field("isFollowing", &Q::isFollowing).Field("isAtHome_Yard", &Q::isAtHome_Yard);
  c.Field("isAtHome_Inner", &Q::isAtHome_Inner).Field("isAtHome_ZARN", &Q::isAtHome_ZARN);
  c.Field("isEndPart", &Q::isEndPart).Field("isEndPart_Inner", &Q::isEndPart_Inner);
  c.Field("isOnlyDialogue", &Q::isOnlyDialogue).Field("isBlackPageAppear", &Q::isBlackPageAppear);
  c.Field("isAfterWhileAppear", &Q::isAfterWhileAppear).Field("isDialogueTrigger", &Q::isDialogueTrigger);
  c.Field("isRinging", &Q::isRinging).Field("isRingingAfterBuy", &Q::isRingingAfterBuy);
  c.Field("isBecomingDestroy", &Q::isBecomingDestroy);
  c.Field("charactersBetweenDialogues", &Q::charactersBetweenDialogues);
  c.Field("charactersBetweenRotationPoints", &Q::charactersBetweenRotationPoints);
  c.Field("charactersBetweenSpawnPoints", &Q::charactersBetweenSpawnPoints);
  c.Field("charactersBetweenGoPoint", &Q::charactersBetweenGoPoint);
  c.Field("beforeBuyDialogues", &Q::beforeBuyDialogues).Field("afterBuyDialogues", &Q::afterBuyDialogues);
  c.Field("dontHaveEnoughCoinDialogues", &Q::dontHaveEnoughCoinDialogues);
  c.Field("backToGameplayFromAnyHome", &Q::backToGameplayFromAnyHome);
  c.Field("zarnHomeInnerDialogue", &Q::zarnHomeInnerDialogue);
  c.Field("yardDialogues", &Q::yardDialogues).Field("innerDialogues", &Q::innerDialogues);
}

std::shared_ptr<const New_QuestData> engine::AssetLoader<New_QuestData>::Load(const std::filesystem::path& file,
                                                                              const LoadContext& outer,
                                                                              const std::string&) {
  // The context returned here goes with this file and serves the read and the checks below; the
  // outer one lends only its assets directory.
  auto [json, ctx] = ReadJsonFile(file, outer.assetsDir);
  auto record = std::make_shared<New_QuestData>();
  ClassInfo<New_QuestData>::Of().Read(*record, json, ctx, "");
  ExpectCharacterTemplates(record->spawnCharacters, "spawnCharacters", ctx);
  ExpectCharacterTemplates(record->charactersBetweenDialogues, "charactersBetweenDialogues", ctx);
  // Warnings do not stop the load: the record is returned with its content as read.
  for (const auto& line : QuestContentCheck::Warnings(*record, ctx.file)) Log::Warning(line);
  return record;
}
