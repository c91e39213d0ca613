/*
 * Compares the lists of one quest record with each other and with its flags, and words each
 * mismatch as a warning; nothing is changed or thrown for a mismatch. The cast lists are checked
 * first, then the dialogues, both adding to the same Findings. In the dialogue part the order of
 * the flag tests decides which lists count for the record. The template test stands apart and
 * reads the template's raw JSON objects.
 */
#include "content/QuestContentCheck.h"

#include "quests/New_QuestData.h"

namespace {

struct Findings {
  // Held by reference, so the file name has to outlive the findings.
  const std::string& file;
  std::vector<std::string> lines;

  void Add(const std::string& field, const std::string& what) { lines.push_back(file + ": " + field + ": " + what); }
  // Only a shortage is reported; surplus entries pass. Two spawnPoints for three spawnCharacters
  // are reported, four are not.
  void ShorterThan(const std::string& field, size_t has, const std::string& other, size_t needs, const char* then) {
    if (has < needs)
      Add(field, std::to_string(has) + " entries for the " + std::to_string(needs) + " of " + other + "; " + then);
  }
  void Plays(const DialogueList& list, const std::string& field, const std::string& because, const char* then) {
    if (list.empty()) Add(field, "empty, but " + because + " plays it; " + then);
  }
};

bool PlaysBlackPage(const New_QuestData& q) {
  return q.isAtHome_Yard || q.isAtHome_Inner || q.isAtHome_ZARN || q.isEndPart;
}

void CheckCast(const New_QuestData& q, Findings& f) {
  const char* noCast = "the quest starts with no cast members";
  f.ShorterThan("spawnPoints", q.spawnPoints.size(), "spawnCharacters", q.spawnCharacters.size(), noCast);
  f.ShorterThan("rotationSpawnPoints", q.rotationSpawnPoints.size(), "spawnCharacters", q.spawnCharacters.size(),
                noCast);
  // Marks matter only to a quest that walks its cast; without isMoving the list may have any
  // length.
  if (q.isMoving)
    f.ShorterThan("movePoints", q.movePoints.size(), "spawnCharacters", q.spawnCharacters.size(),
                  "the quest-end walk is skipped");
  size_t n = q.charactersBetweenDialogues.size();
  const char* skipped = "the mid-dialogue cast is skipped";
  // Stricter than ShorterThan: a longer list is reported too, so with two characters both one and
  // three go points give a warning.
  auto same = [&](const char* field, size_t size) {
    if (size != n)
      f.Add(field,
            std::to_string(size) + " entries, charactersBetweenDialogues has " + std::to_string(n) + "; " + skipped);
  };
  same("charactersBetweenRotationPoints", q.charactersBetweenRotationPoints.size());
  same("charactersBetweenSpawnPoints", q.charactersBetweenSpawnPoints.size());
  same("charactersBetweenGoPoint", q.charactersBetweenGoPoint.size());
}

void CheckDialogues(const New_QuestData& q, Findings& f) {
  // Tested before the other flags: for a dialogue-only quest neither its home flags nor its price
  // lead to further warnings.
  if (q.isOnlyDialogue) {
    f.Plays(q.beforeBuyDialogues, "beforeBuyDialogues", "isOnlyDialogue", "opening the quest does nothing");
    return;
  }
  // A quest with only isAtHome_ZARN or isEndPart set returns from here without a dialogue warning.
  if (PlaysBlackPage(q)) {
    if (q.isAtHome_Yard) f.Plays(q.yardDialogues, "yardDialogues", "isAtHome_Yard", "the yard plays no dialogue");
    if (q.isAtHome_Inner)
      f.Plays(q.innerDialogues, "innerDialogues", "isAtHome_Inner", "the inner rooms play no dialogue");
    return;
  }
  const char* next = "acceptance moves straight to the next quest";
  // Both flags play the same list, so the else keeps an empty one from being reported twice when
  // both are set.
  if (q.isRingingAfterBuy)
    f.Plays(q.afterBuyDialogues, "afterBuyDialogues", "isRingingAfterBuy", next);
  else if (q.isBlackPageAppear)
    f.Plays(q.afterBuyDialogues, "afterBuyDialogues", "isBlackPageAppear", next);
  if (q.coinRequirement > 0)
    f.Plays(q.dontHaveEnoughCoinDialogues, "dontHaveEnoughCoinDialogues", "a quest with a price",
            "short of coins the shop panel opens at once");
}

}  // namespace

std::vector<std::string> QuestContentCheck::Warnings(const New_QuestData& record, const std::string& file) {
  Findings f{file, {}};
  CheckCast(record, f);
  CheckDialogues(record, f);
  return f.lines;
}

bool QuestContentCheck::IsCharacterTemplate(const engine::TemplateAsset& tmpl) {
  for (const auto& o : tmpl.objects) {
    // An object with no parent, or a null one, is a root, and the first root settles the answer: a
    // behaviour on a child object does not count.
    if (!o.is_object() || (o.contains("parent") && !o["parent"].is_null())) continue;
    if (!o.contains("components") || !o["components"].is_array()) return false;
    for (const auto& c : o["components"])
      if (c.is_object() && c.value("type", "") == "Bexo_CharacterBehaviour") return true;
    return false;
  }
  return false;
}
