// Arbitrary bytes as a headless input script: parsed or refused with a line number, never a crash.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    engine::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::runtime_error&) {
  }
  return 0;
}
