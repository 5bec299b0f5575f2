#include "platform/textio.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>
#include <fcntl.h>
#include <unistd.h>

namespace kpz {
namespace {

// Runs iconv over the whole input; nullopt on an invalid or unconvertible sequence
// unless lossy, where each bad character becomes '?'.
std::optional<std::string> convert(const char* to, const char* from, std::string_view in, bool lossy) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  out.resize(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  bool ok = true;
  while (src_left > 0) {
    if (iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      size_t used = dst - out.data();
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dst_left = out.size() - used;
      continue;
    }
    if (!lossy) { ok = false; break; }
    // Skip one bad character: a whole UTF-8 sequence, or one CP932 byte pair.
    size_t skip = 1;
    unsigned char c = static_cast<unsigned char>(*src);
    if (std::string_view(from) == "UTF-8") {
      skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    } else if (is_cp932_lead_byte(c) && src_left >= 2) {
      skip = 2;
    }
    if (skip > src_left) skip = src_left;
    src += skip;
    src_left -= skip;
    if (dst_left == 0) {
      size_t used = dst - out.data();
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dst_left = out.size() - used;
    }
    *dst++ = '?';
    --dst_left;
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(dst - out.data());
  return out;
}

}  // namespace

std::optional<std::string> to_cp932(std::string_view utf8) { return convert("CP932", "UTF-8", utf8, false); }
std::optional<std::string> from_cp932(std::string_view cp932) { return convert("UTF-8", "CP932", cp932, false); }
std::string to_cp932_lossy(std::string_view utf8) { return *convert("CP932", "UTF-8", utf8, true); }
std::string from_cp932_lossy(std::string_view cp932) { return *convert("UTF-8", "CP932", cp932, true); }

bool is_cp932_lead_byte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

int cp932_byte_length(std::string_view utf8) {
  return static_cast<int>(to_cp932_lossy(utf8).size());
}

std::string truncate_cp932_bytes(std::string_view cp932, std::size_t max_bytes) {
  std::size_t i = 0;
  while (i < cp932.size()) {
    std::size_t width = is_cp932_lead_byte(static_cast<unsigned char>(cp932[i])) ? 2 : 1;
    if (i + width > max_bytes) break;
    i += width;
  }
  return std::string(cp932.substr(0, std::min(i, cp932.size())));
}

std::string truncate_to_cp932_bytes(std::string_view utf8, std::size_t max_bytes) {
  return from_cp932_lossy(truncate_cp932_bytes(to_cp932_lossy(utf8), max_bytes));
}

std::optional<std::string> read_file_bytes(const std::filesystem::path& path) {
  // A folder opens as a stream and then throws on the first read; a FIFO or a
  // device would keep the reader waiting forever.
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return std::nullopt;
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool is_save_temporary_of(const std::filesystem::path& candidate, const std::filesystem::path& target) {
  const std::string name = candidate.filename().string();
  const std::string prefix = ".~" + target.filename().string() + ".";
  const std::string suffix = ".tmp";
  return name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

namespace {

// A save that was killed between write and rename leaves its temporary behind;
// the next save of the same file removes it. Failures are of no consequence.
void remove_stale_temporaries(const std::filesystem::path& folder, const std::filesystem::path& target) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) return;
    std::error_code ignored;
    if (is_save_temporary_of(it->path(), target) && it->is_regular_file(ignored))
      std::filesystem::remove(it->path(), ignored);
  }
}

}  // namespace

std::string write_file_bytes_atomic(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path target = path;
  std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  remove_stale_temporaries(folder, target);
  std::random_device rd;
  char tag[16];
  std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(rd()));
  std::filesystem::path temp = folder / (".~" + target.filename().string() + ".save-" + tag + ".tmp");
  {
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return "一時ファイルを作成できません: " + temp.string();
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (fsync(fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return "ファイルに書き込めません: " + target.string();
    }
  }
  std::error_code ec;
  // The new file keeps the permissions the old one had.
  const auto old_status = std::filesystem::status(target, ec);
  if (!ec && std::filesystem::is_regular_file(old_status))
    std::filesystem::permissions(temp, old_status.permissions(), ec);
  ec.clear();
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return "ファイルを保存できません: " + target.string() + " (" + ec.message() + ")";
  }
  // The rename itself reaches the disk only with its folder.
  if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

std::vector<std::string> split_lines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
    std::size_t len = stop - start;
    if (len > 0 && bytes[start + len - 1] == '\r') --len;
    lines.emplace_back(bytes.substr(start, len));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

std::optional<std::vector<std::string>> read_text_lines(const std::filesystem::path& path, std::string* error) {
  auto bytes = read_file_bytes(path);
  if (!bytes) {
    if (error) *error = "ファイルを開けません: " + path.string();
    return std::nullopt;
  }
  std::vector<std::string> lines = split_lines(*bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto text = from_cp932(lines[i]);
    if (!text) {
      if (error) *error = "ファイルの " + std::to_string(i + 1) + " 行目を読めません: " + path.string();
      return std::nullopt;
    }
    lines[i] = std::move(*text);
  }
  return lines;
}

std::string write_text_lines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto encoded = to_cp932(lines[i]);
    if (!encoded) return std::to_string(i + 1) + " 行目にシフトJISで書けない文字があります: " + path.string();
    bytes += *encoded;
    bytes += "\r\n";
  }
  return write_file_bytes_atomic(path, bytes);
}

}  // namespace kpz
