// The record, in the data folder, that the content check passed, and for what: the assets folder, every file in
// it (its name, size and times, and the bytes of the JSON files) and the program that checked. The next start of
// the same program on the same content need not check again; whatever cannot be known for sure is checked.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class CheckedContent {
 public:
  // The running program: its build id, else its file's size and modification time; nullopt where neither is known.
  static std::optional<std::string> Program();

  // Takes the digest of the content as it is now, before a check reads it, so a file changed during the check
  // makes the record stale rather than wrong. An empty data folder keeps no record.
  CheckedContent(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir,
                 const std::optional<std::string>& program = Program());

  // A check of this content by this program passed before.
  bool Passed() const;
  // After a check passed: written whole or not at all (a temporary file renamed over the record).
  void Record() const;

 private:
  std::optional<std::string> record;  // what the file holds once this content passed; nullopt: never known
  std::filesystem::path file;
};

}  // namespace engine
