#pragma once
// Text on disk is CP932 with CR LF; in memory it is UTF-8.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

std::optional<std::string> read_file_bytes(const std::filesystem::path& path);
// Whole-file byte access. read returns nullopt when the file cannot be opened or
// is no regular file (a folder, a FIFO, a device).
// Writes to a temporary file ".~NAME.save-XXXXXXXX.tmp" beside the target and
// renames it over the target, so the old file survives any failure; temporaries
// of the same target left by a killed save are removed first. Returns an error
// text, empty on success.
std::string write_file_bytes_atomic(const std::filesystem::path& path, std::string_view bytes);
// True for a name write_file_bytes_atomic gives the temporaries of that target.
bool is_save_temporary_of(const std::filesystem::path& candidate, const std::filesystem::path& target);

// Splits raw bytes into lines at LF, dropping a CR before it; a last line without
// a line end is kept, an empty file gives no lines.
std::vector<std::string> split_lines(std::string_view bytes);

// Reads a CP932 text file into UTF-8 lines. nullopt when it cannot be opened or
// holds bytes that are not CP932 (error says which).
std::optional<std::vector<std::string>> read_text_lines(const std::filesystem::path& path,
                                                        std::string* error = nullptr);
// Writes UTF-8 lines as CP932, each ended by CR LF, atomically.
// Returns an error text (unconvertible character, I/O failure), empty on success.
std::string write_text_lines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace kpz
