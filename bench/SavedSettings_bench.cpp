// Cost of a settings flush of 20 changed keys, beside a bare SQLite commit of the same rows in the same mode.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SavedSettings.h"

namespace {

// Each benchmark works in its own temporary directory and writes the names from Keys() on every
// iteration, paired with a counter that rises by one, so no round rewrites the values already
// stored. One goes through SetInt and Save, the other through a prepared statement inside an
// explicit transaction. Setup and teardown stay outside the timed loops.
constexpr int kKeys = 20;

// Set TMPDIR to measure on another file system: a flush is mostly the cost of its fsyncs.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string name = (std::filesystem::temp_directory_path() / "zarn-bench-XXXXXX").string();
    path = mkdtemp(name.data());
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back(fmt::format("key{}", i));
  return keys;
}

void BM_SavedSettingsFlush20(benchmark::State& state) {
  // Declared before settings so that it is destroyed after it: the store is gone before its
  // directory is removed.
  TempDir dir;
  engine::SavedSettings settings(dir.path);
  auto keys = Keys();
  int n = 0;
  for (auto _ : state) {
    ++n;
    for (const auto& key : keys) settings.SetInt(key, n);
    settings.Save();
  }
  state.SetLabel(dir.path.parent_path().string());
}
// Wall time counts the wait for the disk, which CPU time would miss.
BENCHMARK(BM_SavedSettingsFlush20)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
}

void BM_BareSqliteCommit20(benchmark::State& state) {
  TempDir dir;
  sqlite3* db = nullptr;
  sqlite3_open((dir.path / "bare.db").c_str(), &db);
  Exec(db, "PRAGMA journal_mode=WAL");
  // In WAL mode FULL syncs the log at each commit; NORMAL would leave most commits without a sync.
  Exec(db, "PRAGMA synchronous=FULL");
  Exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?, 0, ?)", -1, &stmt, nullptr);
  auto keys = Keys();
  int n = 0;
  for (auto _ : state) {
    ++n;
    Exec(db, "BEGIN IMMEDIATE");
    for (const auto& key : keys) {
      // With SQLITE_STATIC SQLite keeps the pointer without copying, so the key must stay
      // unchanged until the step is done.
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(stmt, 2, n);
      sqlite3_step(stmt);
      sqlite3_reset(stmt);
    }
    Exec(db, "COMMIT");
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  state.SetLabel(dir.path.parent_path().string());
}
BENCHMARK(BM_BareSqliteCommit20)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
