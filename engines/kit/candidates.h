#pragma once
// The candidate dialog CANDPICK, shared by the engines that offer the user a
// choice: the engine writes CANDPICK.DAT (situation, case, request kind, one
// candidate a line), starts CANDPICK and reads the chosen 0-based index back from
// the first line of the same file.

#include <string>
#include <string_view>
#include <vector>

namespace kpz::kit {

inline constexpr const char* kCandidateFileName = "CANDPICK.DAT";
inline constexpr int kMaxCandidates = 10;

// What CANDPICK is asked for.
enum class CandidateKind {
  VirtualSeabed = 0,      // EPCALC: virtual-seabed levels
  MaxMomentPosition = 1,  // NEIRE, deflection-curve method: "level,moment" pairs
  BalanceDepth = 2,       // NEIRE, free-earth-support method: balance levels
};

// The boxes an engine shows when the exchange fails, in its own words.
struct CandidateMessages {
  std::string_view request_not_written;
  std::string_view picker_not_run;
  std::string_view no_answer;
  std::string_view out_of_range;
};

// The request file: situation, case, kind, then the candidate lines as given.
std::string candidate_request(int situation, int case_index, CandidateKind kind,
                              const std::vector<std::string>& candidates);

// The index at the start of the answer's first line, or -1 when there is none or
// it lies outside 0 .. count - 1.
int parse_candidate_answer(std::string_view first_line, int count);

// In a step of a seismic-coefficient trial a question recurs at every step with
// the same candidates (the persistent situation does not depend on the
// coefficient): it is asked once, and its answer, kept in this file, answers it
// again at later steps. The main program removes the file before a trial's first
// step and after its last.
inline constexpr const char* kTrialCandidateAnswersFileName = "KH_CANDP.DAT";

// Set by the engine from its condition file: on in a trial step, off otherwise.
void remember_candidate_answers(bool on);

// Writes the request, runs CANDPICK and returns the chosen index. A request that
// cannot be written, a CANDPICK that cannot start or crashes, a file it left as the
// request, and an index outside the list end the program with the engine's box:
// none of them may pass for a choice. In a trial step an answer given before to
// the same kind of list with the same candidates is taken without asking.
int ask_candidate_dialog(int situation, int case_index, CandidateKind kind, const std::vector<std::string>& candidates,
                         const CandidateMessages& messages);

}  // namespace kpz::kit
