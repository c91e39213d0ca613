// What a quest record must keep that the code relies on and does not repair: paired list lengths and
// the dialogue lists its flags play. Each finding names the record and the field; the game then
// behaves as the record says (no cast, no mid-dialogue cast, straight on to the next step).
#pragma once
#include <string>
#include <vector>

#include "platform/content/TemplateAsset.h"

struct New_QuestData;

class QuestContentCheck {
 public:
  // Warnings for `record` (shown as `file`), one line each: "<file>: <field>: <what happens>".
  static std::vector<std::string> Warnings(const New_QuestData& record, const std::string& file);
  // Whether a cast template's root object carries a Bexo_CharacterBehaviour.
  static bool IsCharacterTemplate(const engine::TemplateAsset& tmpl);
};
