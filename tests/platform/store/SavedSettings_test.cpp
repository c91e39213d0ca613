// Saved settings: typed keys, flushing, damaged stores and whatever else stands in their place moved aside, a folder
// that cannot hold a store, and a store killed while writing.
#include "platform/store/SavedSettings.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <thread>

#include "platform/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A folder of the test's own, removed with all that is in it. Declare it before any SavedSettings
// that uses it: locals are destroyed in reverse order, so the store's last flush still finds its
// folder.
struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp writes the chosen letters over the XXXXXX in place, so it needs a writable string.
    std::string name = (fs::temp_directory_path() / "zarn-settings-XXXXXX").string();
    path = mkdtemp(name.data());
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path Db() const { return path / "settings.db"; }
};

// Collects log lines for as long as it lives and keeps them off stderr. The listener is registered
// under this object's address and writes into it, so the object must stay where it was made.
// Declared before a store, it also hears what the store logs on opening and closing.
struct LogCapture {
  std::vector<std::pair<LogType, std::string>> lines;
  LogCapture() {
    Log::SetEchoToStderr(false);
    Log::Stream().Add(this, [this](const std::string& m, const std::string&, LogType t) { lines.push_back({t, m}); });
  }
  ~LogCapture() {
    Log::Stream().Remove(this);
    Log::SetEchoToStderr(true);
  }
};

// A file that cannot be opened reads as an empty string, not as a failure.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces what the file held. The stream is a temporary, so the bytes are flushed and the file
// closed before the function returns.
void WriteBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Runs the statement on a connection of its own and closes it, so the store opened next meets no
// lock. A failed ASSERT leaves only this helper, not the test that called it.
void Sql(const fs::path& db, const std::string& sql) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(h);
}

std::vector<fs::path> DamagedFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("settings.db.damaged-")) out.push_back(e.path());
  // Sorting puts a name before the same name with "-wal" added, so the first entry is the store
  // itself and its side files come after it.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(SavedSettings, ValuesSurviveReopen) {
  TempDir dir;
  // The length is given because a string made from the literal alone would end at the zero byte.
  const std::string binary("a\0b", 3), big(100000, 'z');
  {
    SavedSettings s(dir.path);
    s.SetInt("max", INT_MAX);
    s.SetInt("min", INT_MIN);
    s.SetInt("zero", 0);
    s.SetFloat("quarter", 0.25f);
    s.SetFloat("tiny", -1e-30f);
    s.SetFloat("inf", std::numeric_limits<float>::infinity());
    s.SetFloat("nan", NAN);
    s.SetString("empty", "");
    s.SetString("persian", "سکه‌ها");
    s.SetString("binary", binary);
    s.SetString("big", big);
    // Saved first as an int and then set again as text, so the second flush has to replace a row
    // of another type.
    s.SetInt("retyped", 5);
    s.Save();
    s.SetString("retyped", "now text");  // flushed by the destructor
  }
  SavedSettings s(dir.path);
  EXPECT_EQ(s.GetInt("max"), INT_MAX);
  EXPECT_EQ(s.GetInt("min"), INT_MIN);
  EXPECT_TRUE(s.HasKey("zero"));
  EXPECT_EQ(s.GetFloat("quarter"), 0.25f);
  EXPECT_EQ(s.GetFloat("tiny"), -1e-30f);
  EXPECT_EQ(s.GetFloat("inf"), std::numeric_limits<float>::infinity());
  // NaN equals nothing, itself included, hence isnan; the default of 1 shows that the NaN was
  // really stored. In the same way the default "d" below tells a stored empty string from a
  // missing key.
  EXPECT_TRUE(std::isnan(s.GetFloat("nan", 1)));
  EXPECT_TRUE(s.HasKey("empty"));
  EXPECT_EQ(s.GetString("empty", "d"), "");
  EXPECT_EQ(s.GetString("persian"), "سکه‌ها");
  EXPECT_EQ(s.GetString("binary"), binary);
  EXPECT_EQ(s.GetString("big"), big);
  EXPECT_EQ(s.GetString("retyped"), "now text");
  EXPECT_EQ(s.GetInt("retyped", -3), -3);
}

TEST(SavedSettings, AbsentAndMistypedKeysReadAsDefault) {
  TempDir dir;
  SavedSettings s(dir.path);
  EXPECT_FALSE(s.HasKey("MusicVolume"));
  EXPECT_EQ(s.GetInt("Coins"), 0);
  EXPECT_EQ(s.GetInt("previousQuestIndex", -1), -1);
  EXPECT_EQ(s.GetFloat("MusicVolume", 1), 1);
  EXPECT_EQ(s.GetString("SavedScene", "none"), "none");

  s.SetInt("i", 7);
  s.SetFloat("f", 7.5f);
  s.SetString("s", "7");
  // Each key is read as the two types it does not hold. Nothing is converted: the text "7" does
  // not read as the int 7, nor the int 7 as a float.
  for (const char* key : {"i", "f", "s"}) {
    EXPECT_TRUE(s.HasKey(key));
    if (key[0] != 'i') {
      EXPECT_EQ(s.GetInt(key, -1), -1) << key;
    }
    if (key[0] != 'f') {
      EXPECT_EQ(s.GetFloat(key, -1), -1) << key;
    }
    if (key[0] != 's') {
      EXPECT_EQ(s.GetString(key, "d"), "d") << key;
    }
  }
}

TEST(SavedSettings, NothingReachesDiskBeforeSaveAndObserversSeeWrites) {
  TempDir dir;
  SavedSettings s(dir.path);
  std::vector<std::string> seen;
  int flushes = 0;
  // Observers get the value as text, at the moment it is set and before any flush.
  s.OnKeySet.Add(&seen, [&](const std::string& k, const char* type, const std::string& v) {
    seen.push_back(k + " " + type + " " + v);
  });
  s.OnFlush.Add(&seen, [&] { ++flushes; });
  s.SetInt("Coins", 1000);
  s.SetFloat("SFXVolume", 0.5f);
  s.SetString("SavedScene", "Store");
  EXPECT_EQ(seen, (std::vector<std::string>{"Coins int 1000", "SFXVolume float 0.5", "SavedScene string Store"}));

  // A second store on the same folder sees only what is on disk, while the first still holds its
  // keys in memory.
  EXPECT_FALSE(SavedSettings(dir.path).HasKey("Coins"));
  EXPECT_EQ(flushes, 0);
  s.Save();
  EXPECT_EQ(flushes, 1);
  SavedSettings other(dir.path);
  EXPECT_EQ(other.GetInt("Coins"), 1000);
  EXPECT_EQ(other.GetString("SavedScene"), "Store");
}

TEST(SavedSettings, FailedSaveKeepsChangesForTheNextSave) {
  TempDir dir;
  SavedSettings s(dir.path);
  int flushes = 0;
  s.OnFlush.Add(&flushes, [&] { ++flushes; });
  s.SetInt("Coins", 980);

  sqlite3* locker = nullptr;
  ASSERT_EQ(sqlite3_open(dir.Db().c_str(), &locker), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so the
  // Save below cannot get it.
  ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    s.Save();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogType::Error);
    EXPECT_NE(log.lines[0].second.find(dir.Db().string()), std::string::npos) << log.lines[0].second;
  }
  // A failed Save does not tell the flush observers, and the value still reads from memory.
  EXPECT_EQ(flushes, 0);
  EXPECT_EQ(s.GetInt("Coins"), 980);
  sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(locker);
  EXPECT_FALSE(SavedSettings(dir.path).HasKey("Coins"));

  // Nothing was set since the failed Save, so this one can only write the change kept from before.
  s.Save();
  EXPECT_EQ(flushes, 1);
  EXPECT_EQ(SavedSettings(dir.path).GetInt("Coins"), 980);
}

TEST(SavedSettings, AFolderThatCannotHoldAStoreIsSaidOnceAndKeysStayInMemory) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& file)> folder;  // given a plain file the game must leave alone
  };
  const Case cases[] = {
      {"the folder is a file", [](const fs::path& file) { return file; }},
      {"the folder is inside a file", [](const fs::path& file) { return file / "zarn"; }},
      {"the folder is a link into a file",
       [](const fs::path& file) {
         // The target lies below a plain file, so the link can never lead to a folder.
         fs::create_symlink(file / "zarn", file.parent_path() / "data");
         return file.parent_path() / "data";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir.path / "file", "x");
    fs::path folder = c.folder(dir.path / "file");
    // Made before the store, because the one error is logged while the store opens.
    LogCapture log;
    SavedSettings s(folder);
    int flushes = 0;
    s.OnFlush.Add(&flushes, [&] { ++flushes; });
    for (int coins : {20, 40, 60}) {
      s.SetInt("Coins", coins);
      s.Save();
    }
    EXPECT_EQ(s.GetInt("Coins"), 60);
    EXPECT_EQ(flushes, 0);
    ASSERT_EQ(log.lines.size(), 1u);  // on open; the saves retry without saying it again
    EXPECT_EQ(log.lines[0].first, LogType::Error);
    EXPECT_NE(log.lines[0].second.find(folder.string() + " cannot hold a store"), std::string::npos)
        << log.lines[0].second;
    EXPECT_EQ(ReadBytes(dir.path / "file"), "x");
  }
}

TEST(SavedSettings, KeysKeptInMemoryAreSavedOnceTheFolderCanHoldAStore) {
  TempDir dir;
  WriteBytes(dir.path / "data", "x");
  LogCapture log;
  SavedSettings s(dir.path / "data");
  s.SetInt("Coins", 20);
  s.Save();
  // With the file gone its name is free for a folder. The next Save makes the store there and
  // writes both keys, the one whose Save failed as well as the new one.
  fs::remove(dir.path / "data");
  s.SetInt("currentQuestIndex", 3);
  s.Save();
  // The first line is the error from opening, the second the notice that saving works again.
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[1].first, LogType::Log);
  EXPECT_NE(log.lines[1].second.find("saved again"), std::string::npos) << log.lines[1].second;
  SavedSettings reopened(dir.path / "data");
  EXPECT_EQ(reopened.GetInt("Coins"), 20);
  EXPECT_EQ(reopened.GetInt("currentQuestIndex"), 3);
}

TEST(SavedSettings, WhatStandsInTheStoresPlaceIsMovedAsideAsItIs) {
  // Each case puts something in the store's place; untouched then checks that it was moved as it
  // was, neither read for keys nor written through.
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> make;
    const char* part;     // the entry that is not a plain file: the store itself or its log
    fs::file_type type;   // what it is, and still is once moved aside
    std::function<void(const fs::path& dir, const fs::path& aside)> untouched;
  };
  using enum fs::file_type;
  // For the pipe the type check is enough: opening it to read its bytes would wait for a writer.
  auto nothing = [](const fs::path&, const fs::path&) {};
  // The bytes of a sound store with Coins at 5, made in another folder and flushed as the
  // temporary goes. Cases that use it show that even a good store is set aside when it is reached
  // by a link or has a folder for its log.
  const std::string elsewhereBytes = [] {
    TempDir other;
    SavedSettings(other.path).SetInt("Coins", 5);
    return ReadBytes(other.Db());
  }();
  const Case cases[] = {
      {"a folder",
       [](const fs::path& dir) {
         fs::create_directory(dir / "settings.db");
         WriteBytes(dir / "settings.db" / "keep", "kept");
       },
       "", directory, [](const fs::path&, const fs::path& aside) { EXPECT_EQ(ReadBytes(aside / "keep"), "kept"); }},
      {"a named pipe", [](const fs::path& dir) { ASSERT_EQ(mkfifo((dir / "settings.db").c_str(), 0600), 0); }, "",
       fifo, nothing},
      {"a dangling link", [](const fs::path& dir) { fs::create_symlink(dir / "gone.db", dir / "settings.db"); }, "",
       symlink,
       [](const fs::path& dir, const fs::path& aside) {
         EXPECT_EQ(fs::read_symlink(aside), dir / "gone.db");
         // Opening the store through the dangling link would have created this file.
         EXPECT_FALSE(fs::exists(dir / "gone.db"));
       }},
      {"a link to a device", [](const fs::path& dir) { fs::create_symlink("/dev/null", dir / "settings.db"); }, "",
       symlink, [](const fs::path&, const fs::path& aside) { EXPECT_EQ(fs::read_symlink(aside), "/dev/null"); }},
      {"a link to a store",
       [&](const fs::path& dir) {
         WriteBytes(dir / "elsewhere.db", elsewhereBytes);
         fs::create_symlink(dir / "elsewhere.db", dir / "settings.db");
       },
       "", symlink,
       [&](const fs::path& dir, const fs::path&) { EXPECT_EQ(ReadBytes(dir / "elsewhere.db"), elsewhereBytes); }},
      {"a folder in the place of the log",
       [&](const fs::path& dir) {
         WriteBytes(dir / "settings.db", elsewhereBytes);
         // The store beside it is sound, yet both are moved: the folder ends up at the store's new
         // name with "-wal" added.
         fs::create_directory(dir / "settings.db-wal");
       },
       "-wal", directory, [&](const fs::path&, const fs::path& aside) { EXPECT_EQ(ReadBytes(aside), elsewhereBytes); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir.path);
    {
      LogCapture log;
      SavedSettings s(dir.path);
      // In the cases built on a sound store this would be true if its Coins of 5 had been taken
      // over.
      EXPECT_FALSE(s.HasKey("Coins"));
      s.SetInt("Coins", 1000);
      s.Save();
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_EQ(log.lines[0].first, LogType::Warning);
      EXPECT_NE(log.lines[0].second.find(dir.Db().string() + " is not usable"), std::string::npos)
          << log.lines[0].second;
    }
    std::vector<fs::path> damaged = DamagedFiles(dir.path);
    ASSERT_FALSE(damaged.empty());
    // symlink_status looks at the link itself; status would follow it and report the target.
    EXPECT_EQ(fs::symlink_status(damaged[0].string() + c.part).type(), c.type);
    c.untouched(dir.path, damaged[0]);
    EXPECT_EQ(fs::symlink_status(dir.Db()).type(), regular);
    // The second opening has to be silent: the fresh store is accepted and nothing more is moved
    // aside.
    LogCapture log;
    EXPECT_EQ(SavedSettings(dir.path).GetInt("Coins"), 1000);
    EXPECT_TRUE(log.lines.empty());
  }
}

TEST(SavedSettings, DamagedStoreIsMovedAsideAndStartsFresh) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& db)> make;
    bool withWal;
  };
  // Forty texts of 500 letters, 20000 bytes in all, so the store spans several pages. They are
  // written when the local store is destroyed, before the caller goes on to damage the file.
  auto ourStore = [](const fs::path& db) {
    SavedSettings s(db.parent_path());
    for (int i = 0; i < 40; ++i) s.SetString(fmt::format("k{}", i), std::string(500, 'a' + i % 26));
  };
  const Case cases[] = {
      {"garbage bytes", [](const fs::path& db) { WriteBytes(db, std::string(3000, '\x5a')); }, false},
      {"garbage with a log beside it", [](const fs::path& db) { WriteBytes(db, "not a database"); }, true},
      {"header then garbage",
       [](const fs::path& db) { WriteBytes(db, std::string("SQLite format 3\0", 16) + std::string(4000, '\x7f')); },
       false},
      {"another program's database", [](const fs::path& db) { Sql(db, "CREATE TABLE scores(name, points)"); }, false},
      {"a table beside ours",
       [&](const fs::path& db) {
         ourStore(db);
         // The rows stay good here; the table that is not ours is by itself enough to have the
         // store set aside.
         Sql(db, "CREATE TABLE extra(x)");
       },
       false},
      {"a row whose value does not fit its type",
       [&](const fs::path& db) {
         ourStore(db);
         // Put in with SQL, past the typed setters.
         Sql(db, "INSERT INTO kv VALUES('Coins', 0, 'many')");
       },
       false},
      {"a header no writer of ours made",
       [&](const fs::path& db) {
         ourStore(db);
         std::string bytes = ReadBytes(db);
         // Byte 47 is the low byte of the big-endian schema format number at offset 44; SQLite
         // knows formats 1 to 4.
         bytes[47] = 5;  // schema format 5: "unsupported file format"
         WriteBytes(db, bytes);
       },
       false},
      {"cut short inside its last page",
       [](const fs::path& db) {
         {
           SavedSettings s(db.parent_path());
           // 4120 is 0x1018. If its last byte is lost and read as zero, 0x1000 is left, the 4096
           // named below: a plausible number, not an error.
           s.SetInt("Coins", 4120);
           s.SetInt("IsFirstTime", 1);
           s.SetInt("currentQuestIndex", 7);
         }
         // Two pages of 4096 bytes. The case depends on this size, so a change in layout fails
         // here instead of quietly testing something else.
         ASSERT_EQ(fs::file_size(db), 8192u);
         fs::resize_file(db, 8191);  // taken for whole, it reads "Coins" as 4096
       },
       false},
      {"a garbled page",
       [&](const fs::path& db) {
         ourStore(db);
         std::string bytes = ReadBytes(db);
         ASSERT_GT(bytes.size(), 8192u);
         // Overwrites the first 304 bytes after offset 4096. With pages of 4096 bytes the first
         // one, with the file header and the schema, stays whole, so the damage lies only further
         // in.
         std::fill(bytes.begin() + 4096, bytes.begin() + 4400, '\xee');
         WriteBytes(db, bytes);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir.Db());
    if (c.withWal) WriteBytes(fs::path(dir.Db().string() + "-wal"), "stale log");
    // Taken before the store is opened, to show later that the file moved aside is the same byte
    // for byte.
    std::string original = ReadBytes(dir.Db());
    {
      LogCapture log;
      SavedSettings s(dir.path);
      EXPECT_FALSE(s.HasKey("k0"));
      EXPECT_FALSE(s.HasKey("Coins"));
      s.SetInt("Coins", 1000);
      s.Save();
      std::vector<fs::path> damaged = DamagedFiles(dir.path);  // the store first, then its side files
      ASSERT_FALSE(damaged.empty());
      EXPECT_EQ(ReadBytes(damaged[0]), original);
      fs::path wal = damaged[0].string() + "-wal";
      if (c.withWal) {
        EXPECT_EQ(ReadBytes(wal), "stale log");
      }
      // The fresh store is still open and may have a log of its own under this name; only the
      // stale one must not be left there.
      EXPECT_FALSE(fs::exists(dir.Db().string() + "-wal") && ReadBytes(dir.Db().string() + "-wal") == "stale log");
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_EQ(log.lines[0].first, LogType::Warning);
      // The one warning names both the store and the place it was moved to, so a player's old file
      // can be found.
      EXPECT_NE(log.lines[0].second.find(dir.Db().string() + " "), std::string::npos) << log.lines[0].second;
      EXPECT_NE(log.lines[0].second.find(damaged[0].string()), std::string::npos) << log.lines[0].second;
    }
    LogCapture log;
    EXPECT_EQ(SavedSettings(dir.path).GetInt("Coins"), 1000);
    EXPECT_TRUE(log.lines.empty());
  }
}

TEST(SavedSettings, KilledWhileWritingKeepsTheLastCompleteFlush) {
  // Flush n writes every one of these keys from n, with texts that grow with n.
  auto text = [](int n, int k) { return fmt::format("{}:", n) + std::string(std::min(n * 300, 60000), 'a' + k); };
  auto fill = [&](SavedSettings& s, int n) {
    s.SetInt("flush", n);
    for (int k = 0; k < 10; ++k) s.SetInt(fmt::format("i{}", k), n * 10 + k);
    for (int k = 0; k < 5; ++k) s.SetFloat(fmt::format("f{}", k), n + k * 0.25f);
    // Flush 3 writes "3:" and 900 letters, and from flush 200 on the length stays at 60000. Each
    // key has its own letter, so texts swapped between keys would show too.
    for (int k = 0; k < 5; ++k) s.SetString(fmt::format("s{}", k), text(n, k));
  };
  // True only if every key comes from flush n; one left from another flush makes it false. The
  // default of -1 matches no expected number, so a missing key counts as wrong.
  auto holdsFlush = [&](const SavedSettings& s, int n) {
    bool all = s.GetInt("flush") == n;
    for (int k = 0; k < 10; ++k) all &= s.GetInt(fmt::format("i{}", k), -1) == n * 10 + k;
    for (int k = 0; k < 5; ++k) all &= s.GetFloat(fmt::format("f{}", k), -1) == n + k * 0.25f;
    for (int k = 0; k < 5; ++k) all &= s.GetString(fmt::format("s{}", k)) == text(n, k);
    return all;
  };
  TempDir dir;
  // The fixed seed repeats the same waits in every run, though where in a flush the kill lands
  // still depends on the machine.
  std::mt19937 rng(7);
  int last = 0, progressed = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    // The child sends the number of each flush through this pipe once Save has returned, so the
    // parent knows what must be on disk.
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    // The parent has no store open here, as the one that checks a round is closed at the round's
    // end. An SQLite connection must not be carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(acks[0]);
      Log::SetEchoToStderr(false);
      SavedSettings s(dir.path);
      // Goes on from the flush found on disk and never ends by itself; the parent's kill stops it.
      for (int n = s.GetInt("flush") + 1;; ++n) {
        fill(s, n);
        s.Save();
        // _exit leaves at once, without running the exit handlers and destructors inherited from
        // the test process.
        if (write(acks[1], &n, sizeof n) != sizeof n) _exit(1);
      }
    }
    // While the parent held its own writing end, the reads below would never see the end of the
    // pipe and would wait for ever after the child's death.
    close(acks[1]);
    // Counted in flushes, not in time, so a slow machine (or an emulated one) still kills mid-flush and after
    // some progress: wait for a few acknowledged flushes, then kill at a random moment of the next ones.
    int acked = last, n = 0;
    for (int want = std::uniform_int_distribution(0, 3)(rng); want > 0 && read(acks[0], &n, sizeof n) == sizeof n; --want)
      acked = n;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 5000)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Fails if the child left by itself, for instance through _exit, since the round would then
    // have tested no kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    while (read(acks[0], &n, sizeof n) == sizeof n) acked = n;
    close(acks[0]);

    LogCapture log;
    SavedSettings s(dir.path);
    // Recovery after a kill is ordinary work: no warning, and nothing moved aside. front() is
    // evaluated only when the check fails, so there is a line to show.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().second;
    EXPECT_TRUE(DamagedFiles(dir.path).empty());
    int stored = s.GetInt("flush");
    EXPECT_GE(stored, acked);  // a returned Save is on disk
    // The child may die between the end of Save and its message, so one flush more than
    // acknowledged can be there. With 7 acknowledged the store holds 7 or 8; flush 9 cannot start
    // before 8 is sent.
    EXPECT_LE(stored, acked + 1);
    if (stored > 0) EXPECT_TRUE(holdsFlush(s, stored)) << "flush " << stored << " is incomplete";
    else EXPECT_FALSE(s.HasKey("i0"));
    // Counts the rounds that got further than the one before, so that the test cannot pass on
    // kills that all came before the first new flush.
    progressed += stored > last;
    last = stored;
  }
  EXPECT_GT(progressed, 3);  // most kills landed after some flushes, not only during start-up
}

TEST(SavedSettings, DefaultDirectoryFollowsXdgDataHome) {
  struct Case {
    const char* xdg;
    const char* expected;
  };
  std::optional<std::string> savedXdg, savedHome;
  // Copied into a string, because setenv below may make getenv's pointer invalid. The optional
  // keeps an unset variable apart from an empty one.
  if (auto v = std::getenv("XDG_DATA_HOME")) savedXdg = v;
  if (auto v = std::getenv("HOME")) savedHome = v;
  setenv("HOME", "/home/p", 1);
  // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all fall back to
  // .local/share under HOME, which is fixed above so that the expected paths hold on any machine.
  for (Case c : {Case{"/data", "/data/zarn"}, Case{nullptr, "/home/p/.local/share/zarn"},
                 Case{"", "/home/p/.local/share/zarn"}, Case{"relative", "/home/p/.local/share/zarn"}}) {
    if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
    else unsetenv("XDG_DATA_HOME");
    // EXPECT, not ASSERT: a mismatch must not leave the test before the variables are restored for
    // whatever runs next in this process.
    EXPECT_EQ(SavedSettings::DefaultDirectory(), fs::path(c.expected)) << (c.xdg ? c.xdg : "unset");
  }
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v) setenv(name, v->c_str(), 1);
    else unsetenv(name);
  };
  restore("XDG_DATA_HOME", savedXdg);
  restore("HOME", savedHome);
}
