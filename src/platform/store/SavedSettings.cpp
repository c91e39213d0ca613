// Saved settings on SQLite: WAL with synchronous FULL, so a kill never damages the store and a flush is durable.
// Sections: checks of a file before it is trusted (integrity, length, shape, rows); opening it; what stands in the
// store's place and moving it aside; the keys; Open with its fallbacks and the one-time report; Write, one flush.
#include "platform/store/SavedSettings.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/core/Log.h"

namespace engine {
namespace {

// WITHOUT ROWID keeps the whole shape in one schema row, so a foreign file is told apart by one comparison.
constexpr const char* kSchema = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?, ?, ?)";
constexpr const char* kTypeNames[] = {"int", "float", "string"};
// The store and its side files, which only ever move together.
constexpr const char* kParts[] = {"", "-wal", "-shm", "-journal"};

struct Problem {
  bool damaged;  // the file itself is bad (move it aside), rather than out of reach
  std::string what;
};

// Our statements are fixed and valid, so a plain error while reading the file comes from what it holds
// ("unsupported file format" from a header no writer of ours made).
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

Problem Failure(sqlite3* db, int rc) { return {IsDamage(rc), sqlite3_errmsg(db)}; }

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, sqlite3_column_bytes(stmt, column)) : std::string();
}

// Runs `sql` and hands each row to `row`; a problem from `row` stops the walk.
template <class Row>
std::optional<Problem> Query(sqlite3* db, const char* sql, Row row) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  std::optional<Problem> problem;
  while (rc == SQLITE_OK && !problem) {
    int step = sqlite3_step(stmt);
    if (step == SQLITE_DONE) break;
    if (step != SQLITE_ROW) rc = step;
    else problem = row(stmt);
  }
  if (rc != SQLITE_OK && !problem) problem = Failure(db, rc);
  sqlite3_finalize(stmt);
  return problem;
}

std::optional<Problem> Exec(sqlite3* db, const char* sql) {
  return Query(db, sql, [](sqlite3_stmt*) { return std::optional<Problem>(); });
}

// The full check: the store is small, and the quick one passes files that read wrong values.
std::optional<Problem> CheckIntegrity(sqlite3* db) {
  return Query(db, "PRAGMA integrity_check", [](sqlite3_stmt* stmt) -> std::optional<Problem> {
    std::string verdict = ColumnText(stmt, 0);
    if (verdict == "ok") return std::nullopt;
    return Problem{true, "integrity check: " + verdict};
  });
}

// SQLite writes whole pages and reads a page cut short as if it ended in zeros, which no integrity check notices.
std::optional<Problem> CheckLength(sqlite3* db, const std::filesystem::path& path) {
  int pageSize = 0;
  auto problem = Query(db, "PRAGMA page_size", [&](sqlite3_stmt* stmt) {
    pageSize = sqlite3_column_int(stmt, 0);
    return std::optional<Problem>();
  });
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (problem || ec || pageSize <= 0 || size % pageSize == 0) return problem;
  return Problem{true, fmt::format("{} bytes, not a whole number of {}-byte pages: cut short", size, pageSize)};
}

// Sets `fresh` when the file holds no tables yet.
std::optional<Problem> CheckShape(sqlite3* db, bool& fresh) {
  int objects = 0;
  auto problem = Query(db, "SELECT name, sql FROM sqlite_schema", [&](sqlite3_stmt* stmt) -> std::optional<Problem> {
    ++objects;
    if (ColumnText(stmt, 0) == "kv" && ColumnText(stmt, 1) == kSchema) return std::nullopt;
    return Problem{true, fmt::format("unexpected schema object '{}'", ColumnText(stmt, 0))};
  });
  fresh = objects == 0;
  return problem;
}

std::optional<Problem> UseWal(sqlite3* db) {
  std::string mode;
  auto problem = Query(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* stmt) {
    mode = ColumnText(stmt, 0);
    return std::optional<Problem>();
  });
  if (!problem && mode != "wal")
    Log::Warning(fmt::format("Saved settings store: journal mode '{}' instead of WAL; still crash-safe, slower", mode));
  return problem ? problem : Exec(db, "PRAGMA synchronous=FULL");
}

// A row our writer could not have produced marks the file as not ours.
template <class Value>
std::optional<Problem> ReadRow(sqlite3_stmt* stmt, std::string& key, Value& value) {
  key = ColumnText(stmt, 0);
  int type = sqlite3_column_int(stmt, 1), storage = sqlite3_column_type(stmt, 2);
  if (type == 0 && storage == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
    if (v >= INT_MIN && v <= INT_MAX) return value = static_cast<int>(v), std::nullopt;
  } else if (type == 1 && storage == SQLITE_FLOAT) {
    double v = sqlite3_column_double(stmt, 2);
    if (!(std::abs(v) > FLT_MAX) || std::isinf(v)) return value = static_cast<float>(v), std::nullopt;
  } else if (type == 1 && storage == SQLITE_NULL) {
    return value = NAN, std::nullopt;  // SQLite stores a NaN as NULL
  } else if (type == 2 && storage == SQLITE_TEXT) {
    return value = ColumnText(stmt, 2), std::nullopt;
  }
  return Problem{true, fmt::format("key '{}' has type {} but a value that does not fit it", key, type)};
}

// Integrity and shape first, before WAL mode writes to a file that may not be ours.
template <class Entries>
std::optional<Problem> Prepare(sqlite3* db, const std::filesystem::path& path, Entries& loaded) {
  bool fresh = false;
  std::optional<Problem> problem = CheckIntegrity(db);
  if (!problem) problem = CheckLength(db, path);
  if (!problem) problem = CheckShape(db, fresh);
  if (!problem) problem = UseWal(db);
  if (!problem && fresh) problem = Exec(db, kSchema);
  if (problem) return problem;
  return Query(db, "SELECT key, type, value FROM kv", [&](sqlite3_stmt* stmt) {
    std::string key;
    typename Entries::mapped_type entry;
    auto bad = ReadRow(stmt, key, entry.value);
    if (!bad) loaded.emplace(std::move(key), std::move(entry));
    return bad;
  });
}

// Sets `handle` and `stmt` even when it fails, for the caller to close them.
template <class Entries>
std::optional<Problem> OpenStore(const std::filesystem::path& path, sqlite3*& handle, sqlite3_stmt*& stmt,
                                 Entries& loaded) {
  int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Until the file is known to be ours, closing must not fold its log into it or delete the log.
  if (rc == SQLITE_OK) sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::optional<Problem> problem = rc ? Failure(handle, rc) : Prepare(handle, path, loaded);
  if (!problem && (rc = sqlite3_prepare_v2(handle, kUpsert, -1, &stmt, nullptr))) problem = Failure(handle, rc);
  if (problem) return problem;
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(handle, 100);  // rides out a brief lock by another instance without stalling a frame long
  return std::nullopt;
}

bool Present(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string KindOf(const std::filesystem::path& path, std::filesystem::file_type type) {
  using enum std::filesystem::file_type;
  std::error_code ec;
  switch (type) {
    case directory: return "a folder";
    case symlink: return fmt::format("a link to {}", std::filesystem::read_symlink(path, ec).string());
    case fifo: return "a named pipe";
    case socket: return "a socket";
    case block:
    case character: return "a device";
    default: return "an unknown kind of file";
  }
}

// SQLite would write through a link, fail on a folder and read a pipe or a device as nothing: only plain files are
// opened. The checks look at the entries themselves, never at what a link points to.
std::optional<Problem> ForeignEntry(const std::filesystem::path& path) {
  for (const char* suffix : kParts) {
    std::filesystem::path part = path.string() + suffix;
    std::error_code ec;
    auto type = std::filesystem::symlink_status(part, ec).type();
    if (ec || type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular) continue;
    return Problem{true, fmt::format("{} stands in the place of {}", KindOf(part, type), part.filename().string())};
  }
  return std::nullopt;
}

// A name free for the store and every side file, so a rename never replaces anything.
std::filesystem::path AsidePath(const std::filesystem::path& path) {
  std::string base = fmt::format("{}.damaged-{:%Y%m%d-%H%M%S}", path.string(), fmt::localtime(std::time(nullptr)));
  std::filesystem::path aside = base;
  auto taken = [&] { return std::ranges::any_of(kParts, [&](const char* s) { return Present(aside.string() + s); }); };
  for (int n = 2; taken(); ++n) aside = fmt::format("{}-{}", base, n);
  return aside;
}

// Moves the store and its side files together, so a stale log is never replayed into the fresh store; renaming
// a link moves the link, never what it points to. The failure, if any.
std::optional<std::string> MoveAside(const std::filesystem::path& path, const std::string& reason) {
  std::filesystem::path aside = AsidePath(path);
  for (const char* suffix : kParts) {
    std::filesystem::path from = path.string() + suffix, to = aside.string() + suffix;
    std::error_code ec;
    if (!Present(from)) continue;
    std::filesystem::rename(from, to, ec);
    if (ec)
      return fmt::format("Saved settings store {} is not usable ({}) and could not be moved aside to {}: {}; changes "
                         "stay in memory", path.string(), reason, to.string(), ec.message());
  }
  Log::Warning(fmt::format("Saved settings store {} is not usable ({}); moved it to {} and starting fresh",
                           path.string(), reason, aside.string()));
  return std::nullopt;
}

}  // namespace

void SavedSettings::Closer::operator()(sqlite3* handle) const { sqlite3_close(handle); }
void SavedSettings::Closer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SavedSettings::SavedSettings(std::filesystem::path directory) : path(std::move(directory) / "settings.db") {
  Open();
}

SavedSettings::~SavedSettings() { Write(); }

std::filesystem::path SavedSettings::DefaultDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "zarn";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local/share/zarn";
}

template <class T>
T SavedSettings::Get(const std::string& key, T def) const {
  auto it = entries.find(key);
  if (it == entries.end()) return def;
  const T* value = std::get_if<T>(&it->second.value);
  return value ? *value : def;
}

int SavedSettings::GetInt(const std::string& key, int def) const { return Get(key, def); }
float SavedSettings::GetFloat(const std::string& key, float def) const { return Get(key, def); }
std::string SavedSettings::GetString(const std::string& key, const std::string& def) const { return Get(key, def); }
bool SavedSettings::HasKey(const std::string& key) const { return entries.contains(key); }

void SavedSettings::SetInt(const std::string& key, int value) { Set(key, value); }
void SavedSettings::SetFloat(const std::string& key, float value) { Set(key, value); }
void SavedSettings::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void SavedSettings::Set(const std::string& key, Value value) {
  std::string text = std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
  const char* type = kTypeNames[value.index()];
  entries[key] = {std::move(value), true};
  OnKeySet.Invoke(key, type, text);
}

void SavedSettings::Save() {
  if (Write()) OnFlush.Invoke();
}

bool SavedSettings::Open() {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    Report(fmt::format("Saved settings folder {} cannot hold a store ({}); playing on with progress kept in memory "
                       "until it can", path.parent_path().string(), ec.message()));
    return false;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3* handle = nullptr;
    sqlite3_stmt* stmt = nullptr;
    decltype(entries) loaded;
    std::optional<Problem> problem = ForeignEntry(path);
    if (!problem) problem = OpenStore(path, handle, stmt, loaded);
    db.reset(handle);
    upsert.reset(stmt);
    if (!problem) {
      entries.merge(loaded);  // keys set while the store was out of reach are newer than the stored ones
      if (!reported.empty())
        Log::Info(fmt::format("Saved settings store {} is open: changes are saved again", path.string()));
      reported.clear();
      return true;
    }
    Close();
    if (!problem->damaged || attempt > 0) {
      Report(fmt::format("Saved settings store {} could not be opened: {}; changes stay in memory", path.string(),
                         problem->what));
      return false;
    }
    if (auto failure = MoveAside(path, problem->what)) {
      Report(*failure);
      return false;
    }
  }
  return false;
}

// A store out of reach is retried at every save; saying so again each time would bury the first, clear line.
void SavedSettings::Report(const std::string& line) {
  if (line != reported) Log::Error(line);
  reported = line;
}

void SavedSettings::Close() {
  upsert.reset();
  db.reset();
}

bool SavedSettings::Write() {
  if (std::ranges::none_of(entries, [](const auto& e) { return e.second.dirty; })) return true;
  if (!db && !Open()) return false;
  sqlite3* handle = db.get();
  sqlite3_stmt* stmt = upsert.get();
  int rc = sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (auto it = entries.begin(); rc == SQLITE_OK && it != entries.end(); ++it) {
    if (!it->second.dirty) continue;
    const Value& value = it->second.value;
    sqlite3_bind_text(stmt, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
    sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
    if (auto i = std::get_if<int>(&value)) sqlite3_bind_int(stmt, 3, *i);
    else if (auto f = std::get_if<float>(&value)) sqlite3_bind_double(stmt, 3, *f);
    else {
      auto& s = std::get<std::string>(value);
      sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(handle);
    sqlite3_reset(stmt);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    std::string what = sqlite3_errmsg(handle);
    if (!sqlite3_get_autocommit(handle)) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    Log::Error(fmt::format("Saved settings could not be written to {}: {}; the changes are kept for the next save",
                           path.string(), what));
    return false;
  }
  for (auto& [key, entry] : entries) entry.dirty = false;
  return true;
}

}  // namespace engine
