// The game's access point to Persian text preparation for plain left-to-right labels.
#pragma once
#include <memory>
#include <string>

#include "platform/content/ClassInfo.h"
#include "platform/core/Component.h"
#include "text/PersianChar.h"

namespace Toruk {

class PersianLang : public engine::Component {
 public:
  static PersianLang* Instance() { return _refrence.Get(); }

  // Made when the component starts; absent before.
  std::unique_ptr<PersianChar> convertor;

  // Shaped and reversed for a plain label; empty for an empty text (or before start).
  std::string GetText(const std::string& text) const;
  // Lines separated by '$', last first, each followed by a line break.
  static std::string GetLines(const std::string& text);

  static void Describe(engine::ClassInfo<PersianLang>&) {}

 protected:
  void Awake() override { _refrence = this; }
  void Start() override { convertor = std::make_unique<PersianChar>(); }

 private:
  static inline engine::Ref<PersianLang> _refrence;
};

}  // namespace Toruk
