// Saved settings: int, float and text keys kept in memory and flushed to an SQLite store in one transaction.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/core/Event.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SavedSettings {
 public:
  // Opens or creates `<directory>/settings.db`. Whatever stands there and is not a usable store (a damaged file, a
  // folder, a link, a pipe, a device) is moved aside and a fresh store started; a folder that cannot hold a store
  // is said once, and the keys stay in memory.
  explicit SavedSettings(std::filesystem::path directory);
  // A clean quit flushes. The observers are not raised here: their owners may already be gone.
  ~SavedSettings();
  SavedSettings(const SavedSettings&) = delete;
  SavedSettings& operator=(const SavedSettings&) = delete;

  // `$XDG_DATA_HOME/zarn`, else `~/.local/share/zarn`.
  static std::filesystem::path DefaultDirectory();

  // A key stored with another type reads as the default.
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  bool HasKey(const std::string& key) const;

  // Nothing reaches the disk before Save.
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  // Writes every changed key in one transaction, durable once it returns. On failure the changes stay pending
  // (logged) and the next Save retries them.
  void Save();

  // Key, "int" | "float" | "string", value as text.
  Event<const std::string&, const char*, const std::string&> OnKeySet;
  Event<> OnFlush;

 private:
  using Value = std::variant<int, float, std::string>;
  struct Entry {
    Value value;
    bool dirty = false;
  };
  struct Closer {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* stmt) const;
  };

  template <class T>
  T Get(const std::string& key, T def) const;
  void Set(const std::string& key, Value value);
  bool Open();
  void Report(const std::string& line);
  bool Write();
  void Close();

  std::filesystem::path path;
  // Read every frame by name; the order of a flush's writes inside its one transaction makes no difference.
  std::unordered_map<std::string, Entry> entries;
  std::unique_ptr<sqlite3, Closer> db;
  std::unique_ptr<sqlite3_stmt, Closer> upsert;
  std::string reported;  // the problem said last, not said again until the store opens
};

}  // namespace engine
