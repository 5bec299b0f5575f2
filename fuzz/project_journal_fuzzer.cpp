// The journal of a save of a project's set (.JNL). Promise: whatever it holds,
// Open's recovery touches nothing but the set and its save's temporaries, puts
// a temporary in place only when the journal names the bytes of all five, and
// takes as a journal only what a save writes.

#include "main/catalogues/project_journal.h"
#include "fuzz_support.h"

using namespace kpz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto folder = fuzz::scratch() / "set";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const char* const names[kSetFileCount] = {"T.vk3", "T.KYT", "T.PCY", "T.HKS", "T.VKG"};
  SetTargets targets;
  SetSums sums;
  for (std::size_t i = 0; i < kSetFileCount; ++i) {
    targets[i] = folder / names[i];
    fuzz::write_input(targets[i], "old " + std::to_string(i));
    const std::string fresh = "new " + std::to_string(i);
    fuzz::write_input(folder / (".~" + std::string(names[i]) + ".0.0.tmp"), fresh);
    sums[i] = set_file_checksum(fresh);
  }
  fuzz::write_input(folder / "other.txt", "other");
  const auto journal = folder / "T.JNL";
  fuzz::write_input(journal, fuzz::as_text(data, size));

  const auto parsed = parse_project_journal(split_lines(fuzz::as_text(data, size)));
  if (parsed)
    fuzz::check(split_lines(fuzz::as_text(data, size)) == project_journal_lines(*parsed),
                "a journal no save wrote was taken");
  const SetRecovery recovery = recover_project_save(journal, targets);
  fuzz::check(read_file_bytes(folder / "other.txt") == std::optional<std::string>("other"),
              "recovery changed a file outside the set");
  const bool finished = recovery == SetRecovery::kFinished;
  fuzz::check(!finished || parsed, "recovery finished a save without its journal");
  fuzz::check(!parsed || *parsed != sums || finished, "recovery did not finish a save its journal names whole");
  for (std::size_t i = 0; i < kSetFileCount; ++i) {
    const auto bytes = read_file_bytes(targets[i]);
    fuzz::check(bytes == "old " + std::to_string(i) || bytes == "new " + std::to_string(i),
                "recovery put something else in place");
    if (finished)
      fuzz::check(set_file_checksum(*bytes) == (*parsed)[i], "a finished set is not the journal's");
    else
      fuzz::check(bytes == "old " + std::to_string(i), "an undone save left a file of its set in place");
  }
  std::size_t left = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    left += entry.path().filename().string().starts_with(".~");
  fuzz::check(left == 0, "recovery left a temporary of the save");
  return 0;
}
