#pragma once
// Expected condition files: written by hand as UTF-8 lines under fixtures/,
// edited by hand for the variants, compared byte for byte as CP932 with CR LF.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textio.h"

class ExpectedFile {
 public:
  explicit ExpectedFile(const std::string& fixture) {
    std::ifstream in(std::filesystem::path(KPZ_SOURCE_DIR) / "tests/main/runs/fixtures" / fixture,
                     std::ios::binary);
    EXPECT_TRUE(in) << "missing fixture " << fixture;
    std::string line;
    while (std::getline(in, line)) lines_.push_back(line);
  }

  // 1-based number of the one line equal to text at or after line from.
  int at(std::string_view text, int from = 1) const {
    int found = 0;
    for (int i = from; i <= static_cast<int>(lines_.size()); ++i) {
      if (lines_[i - 1] != text) continue;
      if (found == 0) found = i;
      else if (from == 1) ADD_FAILURE() << "line not unique: " << text;
    }
    if (found == 0) ADD_FAILURE() << "no line " << text;
    return found;
  }
  // The first line equal to text after line from.
  int next(std::string_view text, int from) const {
    for (int i = from + 1; i <= static_cast<int>(lines_.size()); ++i)
      if (lines_[i - 1] == text) return i;
    ADD_FAILURE() << "no line " << text << " after " << from;
    return 0;
  }

  // Replaces count lines from line first (1-based) with the given lines.
  ExpectedFile& replace(int first, int count, std::vector<std::string> with) {
    if (first < 1 || first - 1 + count > static_cast<int>(lines_.size())) {
      ADD_FAILURE() << "bad edit at line " << first;
      return *this;
    }
    lines_.erase(lines_.begin() + (first - 1), lines_.begin() + (first - 1 + count));
    lines_.insert(lines_.begin() + (first - 1), with.begin(), with.end());
    return *this;
  }
  // Replaces the one line equal to old_line.
  ExpectedFile& set(std::string_view old_line, std::string new_line) {
    return replace(at(old_line), 1, {std::move(new_line)});
  }

  const std::vector<std::string>& lines() const { return lines_; }

  std::string bytes() const {
    std::string out;
    for (const auto& line : lines_) {
      auto encoded = kpz::to_cp932(line);
      EXPECT_TRUE(encoded) << "not CP932: " << line;
      out += encoded.value_or("") + "\r\n";
    }
    return out;
  }

 private:
  std::vector<std::string> lines_;
};

// Line diff (longest common subsequence) of two CP932 files, shown in UTF-8.
inline std::string line_diff(const std::string& expected_bytes, const std::string& actual_bytes) {
  auto decode = [](const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
      std::size_t end = bytes.find('\n', start);
      if (end == std::string::npos) end = bytes.size();
      std::string line = bytes.substr(start, end - start);
      std::string shown = kpz::from_cp932_lossy(line);
      if (!shown.empty() && shown.back() == '\r') shown.pop_back();
      else shown += "<no CR>";
      lines.push_back("[" + shown + "]");
      start = end + 1;
    }
    return lines;
  };
  const auto a = decode(expected_bytes);
  const auto b = decode(actual_bytes);
  std::vector<std::vector<int>> lcs(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  for (int i = static_cast<int>(a.size()) - 1; i >= 0; --i)
    for (int j = static_cast<int>(b.size()) - 1; j >= 0; --j)
      lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
  std::ostringstream out;
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      ++i, ++j;
    } else if (j < b.size() && (i == a.size() || lcs[i][j + 1] >= lcs[i + 1][j])) {
      out << "+ actual line " << j + 1 << ": " << b[j] << "\n";
      ++j;
    } else {
      out << "- expected line " << i + 1 << ": " << a[i] << "\n";
      ++i;
    }
  }
  return out.str();
}

inline void expect_same_file(const ExpectedFile& expected, const std::filesystem::path& written) {
  auto actual = kpz::read_file_bytes(written);
  ASSERT_TRUE(actual) << "not written: " << written;
  const std::string want = expected.bytes();
  if (*actual != want) ADD_FAILURE() << written.filename() << " differs:\n" << line_diff(want, *actual);
}
