// A program without windows of its own starts like a plain C++ program: the
// dynamic loader maps no Qt library for it. Only the main program and the
// dialog stand-ins ANGLEDLG and PGSHOW link Qt; every other box, and CANDPICK's
// dialog (through CANDPICK_WINDOW), is shown by a module loaded when a person is
// asked. CANDPICK, started once per candidate question, needs no library at all.

#include <gtest/gtest.h>

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/textio.h"

namespace {

// The DT_NEEDED names of a 64-bit ELF file, or nullopt when it is none.
std::optional<std::vector<std::string>> needed_libraries(const std::filesystem::path& file) {
  const auto bytes = kpz::read_file_bytes(file);
  if (!bytes || bytes->size() < sizeof(Elf64_Ehdr) || bytes->compare(0, SELFMAG, ELFMAG) != 0 ||
      (*bytes)[EI_CLASS] != ELFCLASS64)
    return std::nullopt;
  const char* base = bytes->data();
  const auto in_file = [&](std::uint64_t offset, std::uint64_t size) { return offset + size <= bytes->size(); };
  Elf64_Ehdr header;
  std::memcpy(&header, base, sizeof header);
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  if (!in_file(header.e_shoff, sizeof(Elf64_Shdr) * header.e_shnum)) return std::nullopt;
  std::memcpy(sections.data(), base + header.e_shoff, sizeof(Elf64_Shdr) * header.e_shnum);
  std::vector<std::string> needed;
  for (const Elf64_Shdr& section : sections) {
    if (section.sh_type != SHT_DYNAMIC || section.sh_link >= sections.size()) continue;
    const Elf64_Shdr& strings = sections[section.sh_link];
    if (!in_file(section.sh_offset, section.sh_size) || !in_file(strings.sh_offset, strings.sh_size))
      return std::nullopt;
    for (std::uint64_t at = 0; at + sizeof(Elf64_Dyn) <= section.sh_size; at += sizeof(Elf64_Dyn)) {
      Elf64_Dyn entry;
      std::memcpy(&entry, base + section.sh_offset + at, sizeof entry);
      if (entry.d_tag == DT_NULL) break;
      if (entry.d_tag == DT_NEEDED && entry.d_un.d_val < strings.sh_size)
        needed.emplace_back(base + strings.sh_offset + entry.d_un.d_val);
    }
  }
  return needed;
}

TEST(StartUpLibraries, OnlyTheProgramsWithWindowsLinkQt) {
  const std::set<std::string> with_windows{"KPZMAIN", "ANGLEDLG", "PGSHOW"};
  std::set<std::string> checked;
  for (const auto& entry : std::filesystem::directory_iterator(KPZ_BIN_DIR)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || entry.path().has_extension() || with_windows.count(name)) continue;
    const auto needed = needed_libraries(entry.path());
    if (!needed) continue;  // a data file without extension
    checked.insert(name);
    for (const std::string& library : *needed)
      EXPECT_EQ(library.rfind("libQt", 0), std::string::npos) << name << " needs " << library;
  }
  EXPECT_TRUE(checked.count("EPCALC"));
  EXPECT_TRUE(checked.count("CHAINEND"));
  EXPECT_TRUE(checked.count("CANDPICK_WINDOW"));
  const auto candpick = needed_libraries(std::filesystem::path(KPZ_BIN_DIR) / "CANDPICK");
  ASSERT_TRUE(candpick);
  EXPECT_TRUE(candpick->empty()) << "CANDPICK needs " << candpick->front();
  // The check itself sees Qt where it is.
  const auto main_program = needed_libraries(std::filesystem::path(KPZ_BIN_DIR) / "KPZMAIN");
  ASSERT_TRUE(main_program);
  EXPECT_TRUE(std::any_of(main_program->begin(), main_program->end(),
                          [](const std::string& library) { return library.rfind("libQt6Widgets", 0) == 0; }));
}

}  // namespace
