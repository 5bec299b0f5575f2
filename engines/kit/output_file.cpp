/*
 * Writes the result files of a run and keeps the list of their paths, so that a failed run can
 * take them away again. Paths enter one process-wide list before their files are created, replaced
 * or removed, and the list is emptied once the files are removed or forgotten. A RunOutputFile
 * opens and closes its file for each append and holds no descriptor between cases.
 */
#include "engines/kit/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include "engines/kit/engine.h"
#include "platform/textio.h"

namespace kpz::kit {
namespace {

std::vector<std::filesystem::path>& noted_files() {
  static std::vector<std::filesystem::path> files;
  return files;
}

void remove_file_unless_folder(const std::filesystem::path& path) {
  // symlink_status does not follow a link, so a link to a folder counts as a link and is itself
  // removed. Errors land in ec and are ignored.
  std::error_code ec;
  // A folder in the way is left for the write to name in its box.
  if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) return;
  std::filesystem::remove(path, ec);
}

[[noreturn]] void stop_on_file(const std::filesystem::path& path) {
  stop_with_error("(ERROR)-出力ファイル(" + path.filename().string() + ")に書き込めません.");
}

// The file opened for writing; open and write go on after a signal broke them off.
int open_output(const std::filesystem::path& path, int mode) {
  return open_retrying(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | mode, 0666);
}

}  // namespace

RunOutputFile::RunOutputFile(std::filesystem::path path) : path_(std::move(path)) { note_result_file(path_); }

void RunOutputFile::create() {
  const int fd = open_output(path_, O_TRUNC);
  if (fd < 0) stop_on_file(path_);
  ::close(fd);
}

void RunOutputFile::append(std::string_view bytes) {
  const int fd = open_output(path_, O_APPEND);
  if (fd < 0) stop_on_file(path_);
  const bool written = write_all(fd, bytes);
  // close comes first in the test so that the descriptor is released even after a failed write;
  // close can also report a late write error.
  if (::close(fd) != 0 || !written) stop_on_file(path_);
}

void write_run_output(const std::filesystem::path& path, std::string_view bytes) {
  note_result_file(path);
  if (!write_file_bytes_atomic(path, std::string(bytes)).empty()) stop_on_file(path);
}

void remove_result_files(std::span<const std::string_view> names) {
  for (std::string_view name : names) {
    note_result_file(name);
    remove_file_unless_folder(name);
  }
}

void note_result_file(const std::filesystem::path& path) {
  auto& files = noted_files();
  if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
}

void forget_result_files() { noted_files().clear(); }

void remove_noted_result_files() {
  for (const auto& path : noted_files()) remove_file_unless_folder(path);
  forget_result_files();
}

void refuse_non_finite_result() {
  stop_with_error("(ERROR)-計算結果が数値になりません(入力値を確認してください).");
}

void refuse_unwritable_result(double value) {
  // Tested first so that nan and inf get their own message, not the one for values that are too
  // large.
  if (!std::isfinite(value)) refuse_non_finite_result();
  if (!fits_a_field(value))
    stop_with_error("(ERROR)-計算結果の値が大きすぎて結果ファイルに書けません(入力値を確認してください).");
}

std::string cp932_line(std::string_view utf8) { return to_cp932_lossy(utf8) + "\r\n"; }

}  // namespace kpz::kit
