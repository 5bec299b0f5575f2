#pragma once
// A project of its own for each test: the records one project file moves, with
// catalogues of known sizes, and helpers to capture the boxes shown meanwhile.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "main/model/projectfile.h"
#include "platform/textio.h"

namespace kpz::test {

struct TestProject {
  ProjectInfoRecord info;
  AppStateRecord app;
  DesignData design;
  std::array<std::array<std::int16_t, kSelectionFlagSize>, kTieKinds> ties{};
  std::array<std::int16_t, kTieKinds> tie_counts{10, 12, 8, 6};
  std::int16_t wale_count = 20;

  ProjectFileRefs refs() {
    return ProjectFileRefs{info,
                           app,
                           design,
                           {SelectionFlagsRef{tie_counts[0], ties[0]}, SelectionFlagsRef{tie_counts[1], ties[1]},
                            SelectionFlagsRef{tie_counts[2], ties[2]}, SelectionFlagsRef{tie_counts[3], ties[3]}},
                           wale_count};
  }
};

inline std::unique_ptr<TestProject> make_project() { return std::make_unique<TestProject>(); }

inline std::filesystem::path source_path(const std::string& relative) {
  return std::filesystem::path(KPZ_SOURCE_DIR) / relative;
}

// The template as installed in the source tree.
inline std::filesystem::path template_path() { return source_path("data/新規.vk3"); }

// Boxes shown while it lives: the KPZBOX lines of standard error, one per box.
class BoxLog {
 public:
  BoxLog() { testing::internal::CaptureStderr(); }
  ~BoxLog() {
    if (!taken_) testing::internal::GetCapturedStderr();
  }
  std::vector<std::string> lines() {
    taken_ = true;
    std::vector<std::string> boxes;
    for (const std::string& line : split_lines(testing::internal::GetCapturedStderr())) {
      if (line.rfind("KPZBOX\t", 0) == 0) boxes.push_back(line);
    }
    return boxes;
  }

 private:
  bool taken_ = false;
};

// A scratch folder removed at the end of the test.
class ScratchFolder {
 public:
  ScratchFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("kpz_projectfile_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path path_;
};

inline void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// UTF-8 lines to a CP932, CR LF file.
inline void write_lines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  ASSERT_EQ(write_text_lines(path, lines), "");
}

}  // namespace kpz::test
