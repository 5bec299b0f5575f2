#include "main/catalogues/project_journal.h"

#include <cstdint>
#include <cstdio>

#include "platform/textio.h"

namespace kpz {
namespace {

constexpr std::string_view kJournalTag = "\"<SAVE>\"";
constexpr std::array<std::string_view, kSetFileCount> kMemberTags{"\"VK3\"", "\"KYT\"", "\"PCY\"", "\"HKS\"",
                                                                  "\"VKG\""};

bool hex_digits(std::string_view text) {
  return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The temporary of the target that holds the bytes the journal names, if any.
std::optional<std::filesystem::path> temporary_holding(const std::filesystem::path& target, const std::string& sum) {
  for (const std::filesystem::path& temp : abandoned_save_temporaries(target)) {
    const auto bytes = read_file_bytes(temp);
    if (bytes && set_file_checksum(*bytes) == sum) return temp;
  }
  return std::nullopt;
}

bool holds(const std::filesystem::path& file, const std::string& sum) {
  const auto bytes = read_file_bytes(file);
  return bytes && set_file_checksum(*bytes) == sum;
}

// Every temporary a save of the set left, the journal's own among them.
bool remove_temporaries(const std::filesystem::path& journal, const SetTargets& targets) {
  bool removed = false;
  auto remove_of = [&](const std::filesystem::path& target) {
    for (const std::filesystem::path& temp : abandoned_save_temporaries(target)) {
      std::error_code ignored;
      removed = std::filesystem::remove(temp, ignored) || removed;
    }
  };
  remove_of(journal);
  for (const std::filesystem::path& target : targets) remove_of(target);
  return removed;
}

}  // namespace

std::string set_file_checksum(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 0x100000001b3ULL;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::vector<std::string> project_journal_lines(const SetSums& sums) {
  std::vector<std::string> lines{std::string(kJournalTag)};
  for (std::size_t i = 0; i < kSetFileCount; ++i) lines.push_back(std::string(kMemberTags[i]) + ",\"" + sums[i] + "\"");
  return lines;
}

std::optional<SetSums> parse_project_journal(const std::vector<std::string>& lines) {
  if (lines.size() != kSetFileCount + 1 || lines[0] != kJournalTag) return std::nullopt;
  SetSums sums;
  for (std::size_t i = 0; i < kSetFileCount; ++i) {
    std::string_view line = lines[i + 1];
    // "TAG","<16 hex digits>"
    if (!line.starts_with(kMemberTags[i])) return std::nullopt;
    line.remove_prefix(kMemberTags[i].size());
    if (line.size() != 19 || !line.starts_with(",\"") || !line.ends_with('"')) return std::nullopt;
    const std::string_view sum = line.substr(2, 16);
    if (!hex_digits(sum)) return std::nullopt;
    sums[i] = std::string(sum);
  }
  return sums;
}

SetRecovery recover_project_save(const std::filesystem::path& journal, const SetTargets& targets) {
  const auto bytes = read_file_bytes(journal);
  const std::vector<std::string> lines = bytes ? split_lines(*bytes) : std::vector<std::string>{};
  const std::optional<SetSums> sums = parse_project_journal(lines);
  // A file of that name that is no journal of a save is someone else's.
  const bool journal_there = !lines.empty() && lines[0] == kJournalTag;

  if (sums) {
    // Each file in its temporary still, or in place already; else the journal explains nothing.
    std::array<std::optional<std::filesystem::path>, kSetFileCount> pending;
    bool whole = true;
    for (std::size_t i = 0; i < kSetFileCount && whole; ++i) {
      pending[i] = temporary_holding(targets[i], (*sums)[i]);
      whole = pending[i] || holds(targets[i], (*sums)[i]);
    }
    if (whole) {
      for (std::size_t i : kSetRenameOrder)
        if (pending[i] && !rename_user_file(*pending[i], targets[i]).empty()) return SetRecovery::kFailed;
      remove_user_file(journal);
      remove_temporaries(journal, targets);
      return SetRecovery::kFinished;
    }
  }
  // The journal was never put in place, or holds what no save wrote: no rename
  // happened that a journal does not record, so the files in place are the old set.
  const bool removed = remove_temporaries(journal, targets);
  if (journal_there && remove_user_file(journal)) return SetRecovery::kUndone;
  return removed ? SetRecovery::kUndone : SetRecovery::kNothing;
}

}  // namespace kpz
