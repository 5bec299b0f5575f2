#pragma once
// Text on disk is CP932 with CR LF; in memory it is UTF-8.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace kpz {

// Conversions; nullopt when a character has no counterpart in the other set.
std::optional<std::string> to_cp932(std::string_view utf8);
std::optional<std::string> from_cp932(std::string_view cp932);
// Same, with '?' for what cannot be converted (for display and messages only).
std::string to_cp932_lossy(std::string_view utf8);
std::string from_cp932_lossy(std::string_view cp932);

// True for a byte that opens a CP932 double-byte character.
bool is_cp932_lead_byte(unsigned char byte);

// Width of a UTF-8 text in CP932 bytes (half-width katakana 1, double-byte 2).
int cp932_byte_length(std::string_view utf8);
// The longest prefix of the text that fits max_bytes CP932 bytes; never splits a character.
std::string truncate_to_cp932_bytes(std::string_view utf8, std::size_t max_bytes);
// Same on raw CP932 bytes.
std::string truncate_cp932_bytes(std::string_view cp932, std::size_t max_bytes);

// Whole-file byte access. read returns nullopt when the file cannot be opened or
// is no regular file (a folder, a FIFO, a device).
// open(2) and a whole write(2), going on where a signal broke them off (a handler
// installed without SA_RESTART, such as a timer's, must not fail a file).
int open_retrying(const char* path, int flags, mode_t mode = 0);
bool write_all(int fd, std::string_view bytes);

std::optional<std::string> read_file_bytes(const std::filesystem::path& path);

// What a write must survive besides a failure of its own.
enum class WriteKind {
  // Files of the work folder that a run or the next command writes again
  // (condition, hand-over and report files, temporary files): a crash leaves
  // the old file or the new one; a power cut may lose the latest.
  Exchange,
  // The user's own files (project file and companions, partial-factor and
  // user-section files, PARICAL.DAT): also synced to the disk with the rename.
  UserFile,
};

// Writes to a temporary file ".~NAME.<process>.<counter>.tmp" beside the target
// (for a name too long for that, NAME is its start and a checksum of it) and
// renames it over the target, so the old file survives any failure. The
// temporaries of the same target that a killed save left (their process gone)
// are removed first. Returns an error text, empty on success.
std::string write_file_bytes_atomic(const std::filesystem::path& path, std::string_view bytes,
                                    WriteKind kind = WriteKind::Exchange);
// Removes a work file whose content has been used up (an answered request)
// before it is written again: the new one then lands as a new file, which the
// file system puts in place without first forcing out its data, as it does for
// a file that replaces another. A file that cannot be removed is replaced then.
void remove_spent_file(const std::filesystem::path& path);
// A file written whole to its temporary beside the target (as
// write_file_bytes_atomic does) and put in place only by commit(), so that a set
// of files can be replaced together: all written first, then renamed one by one.
// A temporary that is never put in place is removed with the object.
class StagedFile {
 public:
  StagedFile(const std::filesystem::path& target, std::string_view bytes, WriteKind kind = WriteKind::UserFile);
  ~StagedFile();
  StagedFile(StagedFile&& other) noexcept;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  StagedFile& operator=(StagedFile&&) = delete;

  // Why the temporary could not be written; empty when it is ready.
  const std::string& error() const { return error_; }
  const std::filesystem::path& target() const { return target_; }
  // Renames the temporary over the target. Returns an error text, empty on success.
  std::string commit();
  // Forgets the temporary and leaves it on disk, as a process stopped now would.
  void abandon() { temp_.clear(); }

 private:
  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::string error_;
  bool durable_ = true;
};

// Where a save of one of the user's own files writes: through a symbolic link to
// the file it names, since a rename over the link would replace the link. Returns
// an error text when the file is there but write-protected (a rename would pass
// over the protection) or no regular file; empty otherwise.
std::string user_file_target(const std::filesystem::path& path, std::filesystem::path& target);

// Renames a written and synced file of the user's over the target, and the
// folder's entry to the disk with it. Returns an error text, empty on success.
std::string rename_user_file(const std::filesystem::path& from, const std::filesystem::path& to);
// Removes a file, and its folder's entry from the disk with it. False when the
// file was there and stays.
bool remove_user_file(const std::filesystem::path& path);

// The temporaries of the target that write_file_bytes_atomic and StagedFile
// left and no save in progress owns: those of a process that is gone, and this
// process's own, for a caller that knows none of its saves of the target runs.
std::vector<std::filesystem::path> abandoned_save_temporaries(const std::filesystem::path& target);

// For a name write_file_bytes_atomic gives the temporaries of that target: the
// number of the process that wrote it (0 for the older, random names); nullopt
// for any other name.
std::optional<long> save_temporary_owner(const std::filesystem::path& candidate, const std::filesystem::path& target);

// Splits raw bytes into lines at LF, dropping a CR before it; a last line without
// a line end is kept, an empty file gives no lines.
std::vector<std::string> split_lines(std::string_view bytes);

// Reads a CP932 text file into UTF-8 lines. nullopt when it cannot be opened or
// holds bytes that are not CP932 (error says which).
std::optional<std::vector<std::string>> read_text_lines(const std::filesystem::path& path,
                                                        std::string* error = nullptr);
// UTF-8 lines as the bytes of a CP932 file, each line ended by CR LF; nullopt
// when a line holds a character CP932 lacks (error says which line of path).
std::optional<std::string> cp932_file_bytes(const std::vector<std::string>& lines, const std::filesystem::path& path,
                                            std::string* error = nullptr);
// Writes UTF-8 lines as CP932, each ended by CR LF, atomically.
// Returns an error text (unconvertible character, I/O failure), empty on success.
std::string write_text_lines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                             WriteKind kind = WriteKind::Exchange);

}  // namespace kpz
