#include "engines/kit/output_file.h"

#include <cstdio>
#include <system_error>

#include "engines/kit/engine.h"
#include "platform/textio.h"

namespace kpz::kit {
namespace {

[[noreturn]] void stop_on_file(const std::filesystem::path& path) {
  stop_with_error("(ERROR)-出力ファイル(" + path.filename().string() + ")に書き込めません.");
}

}  // namespace

RunOutputFile::RunOutputFile(std::filesystem::path path) : path_(std::move(path)) {}

void RunOutputFile::create() {
  std::FILE* file = std::fopen(path_.c_str(), "wb");
  if (!file) stop_on_file(path_);
  std::fclose(file);
}

void RunOutputFile::append(std::string_view bytes) {
  std::FILE* file = std::fopen(path_.c_str(), "ab");
  if (!file) stop_on_file(path_);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !written) stop_on_file(path_);
}

void write_run_output(const std::filesystem::path& path, std::string_view bytes) {
  if (!write_file_bytes_atomic(path, std::string(bytes)).empty()) stop_on_file(path);
}

void remove_result_files(std::span<const std::string_view> names) {
  std::error_code ec;
  for (std::string_view name : names) {
    const std::filesystem::path path(name);
    // A folder in the way is left for the write to name in its box.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) continue;
    std::filesystem::remove(path, ec);
  }
}

void refuse_non_finite_result() {
  stop_with_error("(ERROR)-計算結果が数値になりません(入力値を確認してください).");
}

std::string cp932_line(std::string_view utf8) { return to_cp932_lossy(utf8) + "\r\n"; }

}  // namespace kpz::kit
