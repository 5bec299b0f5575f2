#include "platform/textio.h"

#include <iconv.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>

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

// The part of a temporary's name that stands for its target: the target's name
// while ".~NAME.<process>.<counter>.tmp" stays within the file systems' 255-byte
// name limit (process and counter at their widest); for a longer name its first
// bytes, cut at a character, and a checksum of the whole name.
std::string temporary_stem(const std::string& name) {
  constexpr std::size_t kNameLimit = 255;
  constexpr std::size_t kFrame = 2 + 1 + 10 + 1 + 10 + 4;  // ".~", ".", process, ".", counter, ".tmp"
  constexpr std::size_t kLongest = kNameLimit - kFrame;
  if (name.size() <= kLongest) return name;
  std::uint64_t hash = 0xcbf29ce484222325ULL;  // FNV-1a
  for (unsigned char byte : name) {
    hash ^= byte;
    hash *= 0x100000001b3ULL;
  }
  char sum[18];
  std::snprintf(sum, sizeof sum, "~%016llx", static_cast<unsigned long long>(hash));
  std::size_t keep = kLongest - (sizeof sum - 1);
  // Not into the middle of a UTF-8 character.
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return name.substr(0, keep) + sum;
}

// A new temporary file beside the target, created exclusively so that no other
// file is ever truncated; the name is unique within the process and among live
// processes. Returns the descriptor, or -1 (temp then names the last try).
int create_temporary(const std::filesystem::path& folder, const std::string& name, std::filesystem::path& temp) {
  static std::atomic<unsigned> counter{0};
  const std::string prefix = ".~" + temporary_stem(name) + "." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = folder / (prefix + std::to_string(counter++) + ".tmp");
    const int fd = open_retrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool sync_retrying(int fd) {
  int result;
  do result = ::fsync(fd);
  while (result != 0 && errno == EINTR);
  return result == 0;
}

}  // namespace

int open_retrying(const char* path, int flags, mode_t mode) {
  int fd;
  do fd = ::open(path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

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
  // A folder is no file to read, a FIFO would keep the reader waiting forever, a
  // device would feed it endlessly: only a regular file is opened, and the open
  // file is checked again in case the name changed hands in between.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const int fd = open_retrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    bytes.emplace();
    bytes->reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) bytes.reset();
      if (got <= 0) break;
      bytes->append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return bytes;
}

std::optional<long> save_temporary_owner(const std::filesystem::path& candidate, const std::filesystem::path& target) {
  const std::string name = candidate.filename().string();
  const std::string prefix = ".~" + temporary_stem(target.filename().string()) + ".";
  const std::string suffix = ".tmp";
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return std::nullopt;
  // ".~NAME.<process>.<counter>.tmp"; earlier versions wrote ".~NAME.<random>.tmp".
  const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  const auto dot = middle.find('.');
  const std::string owner = middle.substr(0, dot);
  const std::string counter = dot == std::string::npos ? "" : middle.substr(dot + 1);
  const auto digits = [](const std::string& text) {
    return !text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string::npos;
  };
  if (!digits(owner) || (dot != std::string::npos && !digits(counter))) return std::nullopt;
  return dot == std::string::npos ? 0L : std::stol(owner);
}

namespace {

bool may_be_save_temporary(std::string_view name) {
  return name.size() > 6 && name.starts_with(".~") && name.ends_with(".tmp");
}

// The save temporaries of a folder as this process last saw them. The folder is
// read once and again only when its modification time shows a change that was
// not the process's own save; a chain program saving a dozen files then reads
// its folder once, not once per file. A change within the same clock tick as
// the process's own may go unseen: its temporary then waits for a later save.
struct FolderTemporaries {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  std::vector<std::string> names;
};

bool same_state(const FolderTemporaries& known, const struct stat& folder) {
  return known.device == folder.st_dev && known.inode == folder.st_ino &&
         known.modified.tv_sec == folder.st_mtim.tv_sec && known.modified.tv_nsec == folder.st_mtim.tv_nsec;
}

void remember_state(FolderTemporaries& known, const struct stat& folder) {
  known.device = folder.st_dev;
  known.inode = folder.st_ino;
  known.modified = folder.st_mtim;
}

std::mutex& temporaries_mutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, FolderTemporaries>& known_temporaries() {
  static std::map<std::string, FolderTemporaries> folders;
  return folders;
}

std::vector<std::string> list_save_temporaries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir))
    if (may_be_save_temporary(entry->d_name)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  return names;
}

bool owner_alive(long owner) {
  return owner > 0 && owner <= INT32_MAX && (::kill(static_cast<pid_t>(owner), 0) == 0 || errno == EPERM);
}

// A save killed between write and rename leaves its temporary behind; the next
// save of the same file removes those whose process is gone. Failures are of
// no consequence.
void remove_stale_temporaries(const std::filesystem::path& folder, const std::filesystem::path& target) {
  struct stat folder_status {};
  if (::stat(folder.c_str(), &folder_status) != 0) return;
  const std::lock_guard lock(temporaries_mutex());
  FolderTemporaries& known = known_temporaries()[folder.string()];
  if (!same_state(known, folder_status)) {
    known.names = list_save_temporaries(folder);
    remember_state(known, folder_status);
  }
  std::erase_if(known.names, [&](const std::string& name) {
    const auto owner = save_temporary_owner(name, target);
    if (!owner || *owner == ::getpid() || owner_alive(*owner)) return false;
    const std::filesystem::path path = folder / name;
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) ::unlink(path.c_str());
    return true;
  });
}

// After a temporary or a save of this process the folder's new state is its own
// doing: what it knew still holds, with a saved file named like a temporary.
void note_own_change(const std::filesystem::path& folder, const std::filesystem::path& saved) {
  struct stat folder_status {};
  if (::stat(folder.c_str(), &folder_status) != 0) return;
  const std::lock_guard lock(temporaries_mutex());
  auto known = known_temporaries().find(folder.string());
  if (known == known_temporaries().end()) return;
  const std::string name = saved.filename().string();
  if (may_be_save_temporary(name) &&
      std::find(known->second.names.begin(), known->second.names.end(), name) == known->second.names.end())
    known->second.names.push_back(name);
  remember_state(known->second, folder_status);
}

std::filesystem::path folder_of(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

void sync_folder(const std::filesystem::path& folder) {
  if (int dir = open_retrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    sync_retrying(dir);
    ::close(dir);
  }
}

std::string put_in_place(const std::filesystem::path& temp, const std::filesystem::path& target, bool durable) {
  if (::rename(temp.c_str(), target.c_str()) != 0)
    return "ファイルを保存できません: " + target.string() + " (" + std::strerror(errno) + ")";
  const std::filesystem::path folder = folder_of(target);
  note_own_change(folder, target);
  // The rename itself reaches the disk only with its folder.
  if (durable) sync_folder(folder);
  return {};
}

}  // namespace

StagedFile::StagedFile(const std::filesystem::path& target, std::string_view bytes, WriteKind kind)
    : target_(target), durable_(kind == WriteKind::UserFile) {
  const std::filesystem::path folder = folder_of(target);
  remove_stale_temporaries(folder, target);
  const int fd = create_temporary(folder, target.filename().string(), temp_);
  if (fd < 0) {
    error_ = "一時ファイルを作成できません: " + temp_.string();
    temp_.clear();
    return;
  }
  bool ok = write_all(fd, bytes);
  // The new file keeps the permissions the old one had, where it can.
  struct stat old_status {};
  if (ok && ::stat(target.c_str(), &old_status) == 0 && S_ISREG(old_status.st_mode))
    static_cast<void>(::fchmod(fd, old_status.st_mode & 07777));
  if (durable_) ok = sync_retrying(fd) && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(temp_.c_str());
    temp_.clear();
    error_ = "ファイルに書き込めません: " + target.string();
    return;
  }
  note_own_change(folder, {});
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), temp_(std::move(other.temp_)), error_(std::move(other.error_)),
      durable_(other.durable_) {
  other.temp_.clear();
}

StagedFile::~StagedFile() {
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

std::string StagedFile::commit() {
  if (!error_.empty()) return error_;
  if (temp_.empty()) return {};
  const std::filesystem::path temp = std::move(temp_);
  temp_.clear();
  std::string error = put_in_place(temp, target_, durable_);
  if (!error.empty()) ::unlink(temp.c_str());
  return error;
}

std::string rename_user_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  return put_in_place(from, to, true);
}

bool remove_user_file(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0) return errno == ENOENT;
  note_own_change(folder_of(path), {});
  sync_folder(folder_of(path));
  return true;
}

std::vector<std::filesystem::path> abandoned_save_temporaries(const std::filesystem::path& target) {
  const std::filesystem::path folder = folder_of(target);
  std::vector<std::filesystem::path> abandoned;
  for (const std::string& name : list_save_temporaries(folder)) {
    const auto owner = save_temporary_owner(name, target);
    if (!owner || (*owner != ::getpid() && owner_alive(*owner))) continue;
    struct stat status {};
    if (::lstat((folder / name).c_str(), &status) == 0 && S_ISREG(status.st_mode)) abandoned.push_back(folder / name);
  }
  std::sort(abandoned.begin(), abandoned.end());
  return abandoned;
}

void remove_spent_file(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) == 0) note_own_change(folder_of(path), {});
}

std::string user_file_target(const std::filesystem::path& path, std::filesystem::path& target) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  target = path;
  if (fs::is_symlink(path, ignored)) {
    std::error_code error;
    const fs::path resolved = fs::canonical(path, error);
    if (!error) target = resolved;
  }
  const auto status = fs::status(target, ignored);
  if (!fs::exists(status)) return {};
  if (!fs::is_regular_file(status)) return "ファイルではありません。";
  if ((status.permissions() & fs::perms::owner_write) == fs::perms::none || ::access(target.c_str(), W_OK) != 0)
    return "書き込みが禁止されたファイルです。";
  return {};
}

std::string write_file_bytes_atomic(const std::filesystem::path& path, std::string_view bytes, WriteKind kind) {
  StagedFile staged(path, bytes, kind);
  if (!staged.error().empty()) return staged.error();
  return staged.commit();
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

std::optional<std::string> cp932_file_bytes(const std::vector<std::string>& lines, const std::filesystem::path& path,
                                            std::string* error) {
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto encoded = to_cp932(lines[i]);
    if (!encoded) {
      if (error) *error = std::to_string(i + 1) + " 行目にシフトJISで書けない文字があります: " + path.string();
      return std::nullopt;
    }
    bytes += *encoded;
    bytes += "\r\n";
  }
  return bytes;
}

std::string write_text_lines(const std::filesystem::path& path, const std::vector<std::string>& lines, WriteKind kind) {
  std::string error;
  const auto bytes = cp932_file_bytes(lines, path, &error);
  if (!bytes) return error;
  return write_file_bytes_atomic(path, *bytes, kind);
}

}  // namespace kpz
