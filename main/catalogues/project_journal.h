#pragma once
// A save puts the five files of a project's set in place by five renames, and a
// stop between two of them would leave a mixed set. So, once all five
// temporaries are written and synced, the save puts a journal beside the
// project: for each file of the set, the checksum of the bytes its temporary
// holds. The journal goes last, after the fifth rename. Open looks for it
// first: when every file it lists is there, in a temporary of its target or
// already in place, the renames are finished (the new set); otherwise, and for
// a journal that is no journal, the save's temporaries go (the old set).

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kpz {

// In the order of ProjectSetFiles: project file, .KYT, .PCY, .HKS, .VKG.
inline constexpr std::size_t kSetFileCount = 5;
using SetSums = std::array<std::string, kSetFileCount>;
using SetTargets = std::array<std::filesystem::path, kSetFileCount>;
// The factor file first: its checksums of the other four then tell a set that
// the renames left part old, part new.
inline constexpr std::array<std::size_t, kSetFileCount> kSetRenameOrder{4, 0, 1, 2, 3};

// FNV-1a, 64 bits, as 16 hex digits: tells files apart, no more is asked of it.
std::string set_file_checksum(std::string_view bytes);

// The lines of the journal of a save writing these checksums, and back:
// nullopt for lines that no save wrote whole.
std::vector<std::string> project_journal_lines(const SetSums& sums);
std::optional<SetSums> parse_project_journal(const std::vector<std::string>& lines);

enum class SetRecovery {
  kNothing,   // no save was cut short here
  kFinished,  // the journal's renames were finished: the new set is in place
  kUndone,    // the temporaries of a save cut short were removed: the old set stands
  kFailed,    // a rename of the journal could not be finished; the journal stays
};

// Finishes or undoes a save cut short, from the journal at journal and the
// targets that save wrote (links resolved as the save resolves them).
SetRecovery recover_project_save(const std::filesystem::path& journal, const SetTargets& targets);

}  // namespace kpz
