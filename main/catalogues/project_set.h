#pragma once
// A project on disk is a set: the project file and its four companions (.KYT,
// .PCY, .HKS user sections, .VKG partial factors). Save writes every file of the
// set to its temporary first and puts them in place only when all are written,
// the factor file first. The factor file carries, after its factors, a line of
// checksums of the other four files as this save wrote them; every reader of the
// factor file stops after the factors, so older programs pass over it.
// The renames are recorded in a journal (project_journal.h) that Open finishes
// or undoes first, so a save stopped at any moment opens as the set before or
// after it. Then Open compares the checksums and asks before it opens a set
// that a change outside the program left mixed.
// The project file itself stays as the writer makes it, byte for byte.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "main/catalogues/project_journal.h"

namespace kpz {

// The files of a project's set. folder ends with its separator; name is the
// file title without extension. A companion that exists under another letter
// case of its extension is the one read and written.
struct ProjectSetFiles {
  std::filesystem::path project;
  std::filesystem::path kyt;
  std::filesystem::path pcy;
  std::filesystem::path hks;
  std::filesystem::path vkg;
  std::filesystem::path journal;  // folder + name + ".JNL", while a save puts the set in place
};
ProjectSetFiles project_set_files(const std::filesystem::path& project, const std::string& folder,
                                  const std::string& name);

// The steps of a save, in order: 0 to 4 write the temporaries of the project
// file, .KYT, .PCY, .HKS and .VKG; 5 writes the journal's temporary and 6 puts
// it in place; 7 to 11 put the .VKG, the project file, .KYT, .PCY and .HKS in
// place; 12 removes the journal; 13 is the end. The hook runs before each step;
// when it returns true the save stops there as a killed program would, leaving
// every file as it is, and returns false without a box. Empty in the program.
inline constexpr int kProjectSaveSteps = 14;
std::function<bool(int step)>& project_save_hook();

// Writes the set from the data in memory (the main program's design data,
// catalogues and partial factors). A companion that is a symbolic link to
// another project's file is replaced, never written through. False after an
// error box: when a file cannot
// be written no file of the set has changed; when one cannot be put in place
// the box says that the set is incomplete.
bool save_project_set(const ProjectSetFiles& files);

// Open's first step: a save of this set that was cut short is finished or
// undone as its journal says, without a question (nothing when none was).
SetRecovery recover_interrupted_save(const ProjectSetFiles& files);

// The line the factor file of a set ends with, for the four other files' bytes.
std::string project_set_stamp(const std::string& project, const std::string& kyt, const std::string& pcy,
                              const std::string& hks);

// The files of the set that do not match the checksums in its factor file
// (none when the factor file has no such line: saved before checksums were
// written, exported by the factor editor, or missing). A missing user-section
// file counts as one without user sections.
std::vector<std::filesystem::path> project_set_mismatches(const ProjectSetFiles& files);

// Open's check, after recover_interrupted_save: true when the set belongs
// together. A set that no journal explains (files copied, edited or removed by
// hand, a save cut short that kept no journal) brings a question that names
// the files that do not belong and asks whether to open the project anyway (No is the
// default): true with *mixed set after Yes (the project is then to count as
// changed, so that the next save writes one set), false after No.
bool project_set_acceptable(const ProjectSetFiles& files, bool* mixed = nullptr);

}  // namespace kpz
