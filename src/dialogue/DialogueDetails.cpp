/*
 * Registers every field of a dialogue line under a string equal to its member name. A field added
 * to the struct has to be added here as well to be known to the class info.
 */
#include "dialogue/DialogueDetails.h"

void DialogueDetails::Describe(engine::ClassInfo<DialogueDetails>& c) {
  c.Field("isMoving", &DialogueDetails::isMoving).Field("whichOneMovingIndex", &DialogueDetails::whichOneMovingIndex);
  c.Field("isHavingBetweenCharacters", &DialogueDetails::isHavingBetweenCharacters);
  c.Field("isRinging", &DialogueDetails::isRinging).Field("character", &DialogueDetails::character);
  c.Field("direction", &DialogueDetails::direction).Field("faceState", &DialogueDetails::faceState);
  c.Field("isLoop", &DialogueDetails::isLoop).Field("musicClip", &DialogueDetails::musicClip);
  c.Field("dialogueClip", &DialogueDetails::dialogueClip).Field("dialogueText", &DialogueDetails::dialogueText);
}
