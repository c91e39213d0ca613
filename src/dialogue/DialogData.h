// One message of the small message box: its text, sound and picture.
#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/content/ClassInfo.h"
#include "platform/ui/Sprite.h"

struct DialogData {
  std::string message;
  std::shared_ptr<const engine::AudioClip> audioClip;
  std::shared_ptr<const engine::Sprite> image;

  static void Describe(engine::ClassInfo<DialogData>& c) {
    c.Field("message", &DialogData::message)
        .Field("audioClip", &DialogData::audioClip)
        .Field("image", &DialogData::image);
  }
};
