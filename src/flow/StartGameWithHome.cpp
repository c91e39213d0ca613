#include "flow/StartGameWithHome.h"

#include "platform/core/GameObject.h"
#include "platform/store/SavedKeys.h"

void StartGameWithHome::CheckStartGameStatus() {
  if (engine::SavedKeys::GetInt(HomeDialogueKey, 0) != 0) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  StartCoroutine(PlayDialogueAndTransition());
}

engine::Sequence StartGameWithHome::PlayDialogueAndTransition() { co_return; }
