// Reading a content file: parsed JSON with its display name, a parse fault named with the JSON path where
// it stopped, and the check that an object holds only the keys its kind knows.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/content/LoadContext.h"

namespace engine {

// The file as errors name it: "assets/<relative path>" inside the assets folder.
std::string DisplayName(const std::filesystem::path& file, const std::filesystem::path& assetsDir);

// A content file's text, failing with the context's name when it cannot be read.
std::string ReadText(const std::filesystem::path& file, const LoadContext& ctx);
// The text parsed, failing for a parse fault with the JSON path reached.
nlohmann::json ParseJson(const std::string& text, const LoadContext& ctx);
// Reads and parses a content file, failing with its name and, for a parse fault, the path reached.
std::pair<nlohmann::json, LoadContext> ReadJsonFile(const std::filesystem::path& file,
                                                    const std::filesystem::path& assetsDir);

// Fails at the first key of `object` that is not one of `keys`.
void ExpectKeys(const nlohmann::json& object, std::span<const char* const> keys, const LoadContext& ctx,
                const std::string& path);
inline void ExpectKeys(const nlohmann::json& object, std::initializer_list<const char*> keys, const LoadContext& ctx,
                       const std::string& path) {
  ExpectKeys(object, std::span(keys.begin(), keys.size()), ctx, path);
}

}  // namespace engine
