#include "platform/content/CheckedContent.h"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/content/AssetFiles.h"

namespace engine {
namespace {

std::string Nanoseconds(const timespec& t) { return std::to_string(t.tv_sec) + "." + std::to_string(t.tv_nsec); }

// One line a file, in name order. The change time is there since a file rewritten with its old size and
// modification time put back still has a new one; JSON, whose every byte a check reads, by its bytes too.
// Plain strings throughout: this runs at every start, over every file.
std::optional<std::string> Files(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> files;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::follow_directory_symlink, ec), end;
       !ec && it != end; it.increment(ec))
    files.push_back(it->path().native());
  if (ec) return std::nullopt;
  std::sort(files.begin(), files.end());
  std::string lines;
  auto field = [&lines](const std::string& value) {
    lines += ' ';
    lines += value;
  };
  for (const auto& file : files) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    if (S_ISDIR(st.st_mode)) continue;
    lines += std::string_view(file).substr(root.native().size());
    field(std::to_string(st.st_size));
    field(Nanoseconds(st.st_mtim));
    field(Nanoseconds(st.st_ctim));
    if (file.ends_with(".json")) {
      auto bytes = AssetFiles::Read(file);
      if (!bytes) return std::nullopt;
      field(std::to_string(std::hash<std::string_view>{}(*bytes)));
    }
    lines += "\n";
  }
  return lines;
}

// The GNU build id among one segment's notes, as hex.
std::optional<std::string> BuildIdNote(const unsigned char* notes, size_t size, size_t align) {
  auto pad = [align](size_t n) { return (n + align - 1) / align * align; };
  for (size_t at = 0; at + sizeof(ElfW(Nhdr)) <= size;) {
    ElfW(Nhdr) note;
    std::memcpy(&note, notes + at, sizeof note);
    const size_t name = at + sizeof note, desc = name + pad(note.n_namesz);
    if (desc + note.n_descsz > size) break;
    if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(notes + name, "GNU", 4) == 0) {
      std::string hex;
      for (size_t b = 0; b < note.n_descsz; ++b) hex += fmt::format("{:02x}", notes[desc + b]);
      return hex;
    }
    at = desc + pad(note.n_descsz);
  }
  return std::nullopt;
}

// The linker's id of the running program, read from its own notes in memory: it changes with the code, and no
// tool the program runs under (which /proc/self/exe may name instead) can stand in for it.
std::optional<std::string> BuildId() {
  std::optional<std::string> id;
  // The first object listed is the program itself; nothing after it is read.
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        auto& found = *static_cast<std::optional<std::string>*>(out);
        for (int i = 0; i < info->dlpi_phnum && !found; ++i) {
          const auto& segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_NOTE) continue;
          found = BuildIdNote(reinterpret_cast<const unsigned char*>(info->dlpi_addr + segment.p_vaddr),
                              segment.p_memsz, std::max<size_t>(segment.p_align, 4));
        }
        return 1;
      },
      &id);
  return id;
}

}  // namespace

std::optional<std::string> CheckedContent::Program() {
  if (auto id = BuildId()) return "build " + *id;
  struct stat st {};
  if (::stat("/proc/self/exe", &st) != 0) return std::nullopt;
  return fmt::format("file {} {}", st.st_size, Nanoseconds(st.st_mtim));
}

CheckedContent::CheckedContent(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir,
                               const std::optional<std::string>& program)
    : file(dataDir / "content-checked") {
  // Content read from elsewhere than the file system (a phone's package) has no times to compare.
  if (dataDir.empty() || !program || !AssetFiles::FromFileSystem()) return;
  std::error_code ec;
  auto root = std::filesystem::canonical(assetsDir, ec);
  if (ec) return;
  auto files = Files(root);
  if (!files) return;
  record = fmt::format("checked by {}\nassets {}\n{:016x}\n", *program, root.string(), std::hash<std::string_view>{}(*files));
}

bool CheckedContent::Passed() const {
  if (!record) return false;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return in && text.str() == *record;
}

void CheckedContent::Record() const {
  if (!record) return;
  auto temporary = file;
  temporary += fmt::format(".{}.tmp", ::getpid());
  std::ofstream(temporary, std::ios::binary) << *record;
  std::error_code ec;
  // Only a whole record replaces the old one.
  if (std::filesystem::file_size(temporary, ec) == record->size()) std::filesystem::rename(temporary, file, ec);
  std::filesystem::remove(temporary, ec);
}

}  // namespace engine
