#pragma once
// The seismic-coefficient trials: the core calculation (and, with the proposed
// model, the frame model) repeated over a range of characteristic seismic
// coefficients, one row of governing results per coefficient in a table beside
// the project. Window-free: the command supplies the programs and the boxes.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "main/catalogues/gamma.h"
#include "main/model/design_data.h"
#include "main/runs/calc_chain.h"

namespace kpz {

struct ProposedModelParams;

inline constexpr const char* kSeismicTrialTitle = "震度トライアル計算";
inline constexpr const char* kSeismicReviewNeeded = "本計算は、地震時の検討が含まれている必要があります。";

// ---- range and steps ------------------------------------------------------

struct TrialRange {
  double start = 0;
  double end = 0;
  double pitch = 0;
};

// The nearest integer to value x 1000, a half going to the even neighbour.
long thousandths(double value);

// Why the range cannot run, nullopt when it can: a pitch of 0 thousandths (the
// loop would never end) or start, end, pitch or the counter beyond the 16-bit
// range of the thousandths.
std::optional<std::string> trial_range_refusal(const TrialRange& range);

// The coefficient of each step of a range that passed the check: the count
// follows the thousandths (a counted loop whose step may be negative); the first
// coefficient is the start as entered, each later one the previous plus the
// pitch as entered, rounded to 3 decimals with halves to the even neighbour.
std::vector<double> trial_coefficients(const TrialRange& range);

// ---- cells ----------------------------------------------------------------

// A table cell: a quoted text or a bare number.
struct TrialCell {
  bool is_text = false;
  std::string text;
  double number = 0;
};
TrialCell text_cell(std::string text);
TrialCell number_cell(double value);
using TrialRow = std::vector<TrialCell>;

// The plain number output of at most 15 significant digits (8.966000000000001 is
// "8.966"), with a zero before the point of a magnitude below 1 ("0.25", "-0.5").
std::string shortest_decimal(double value);
// One CSV line (UTF-8) of the cells: texts in double quotes, numbers bare.
std::string csv_line(const TrialRow& row);

// ---- results of the engines -----------------------------------------------

// The comma-separated records of a .TRL file: key, then the values as texts.
struct TrlRecord {
  std::string key;
  std::vector<std::string> values;
};
// Each line parsed once; the key is the text before the first comma, compared
// exactly. nullopt when the file cannot be read.
std::optional<std::vector<TrlRecord>> read_trl_records(const std::filesystem::path& file);

// The readings of one step of the engine trial, all read afresh at every step.
struct TrialReadings {
  double front_moment = 0, front_stress = 0;
  double resistance_ratio = 0;
  double tie_value = 0;
  std::array<double, 3> wale_stress{};
  double anchor_moment = 0, anchor_stress = 0, anchor_displacement = 0, anchor_horizontal = 0;
  double previous_anchor_stress = 0, previous_anchor_horizontal = 0;
  std::array<double, 4> anchor_embedment{};  // HNEIR values 1 to 4
  std::array<double, 2> slab{};               // HBNF2 values 1 and 2
  int negative_friction_switch = 0;
  std::array<double, 4> bearing{};            // HSIJ2 values 1 to 4
  std::array<double, 4> negative_friction{};  // HNEGA values 1 to 4
  double anchor_reference_level = 0, lm_half = 0;
  double front_pile_moment = 0, rear_pile_moment = 0;
  // The adopted front section passes its stress check in every situation NEIRE.TRL
  // lists (the last section tried is the adopted one, passing or not).
  bool front_passes = true;
  // Likewise the adopted (or, in a trial step where none passes, the last) tie
  // member in TAIHARA.TRL, wale of each side and anchor sheet pile in HIKAE.TRL.
  bool tie_passes = true;
  std::array<bool, 2> wale_passes{true, true};
  bool anchor_passes = true;
};

// Reads the step's result files from the work folder for the project's table.
// An error text naming the file, record or value the row needs and did not find;
// empty on success.
std::string read_trial_results(const std::filesystem::path& work, const DesignData& data, TrialReadings& out);

// The three header rows and a step's data row of the engine trial.
std::array<TrialRow, 3> trial_header_rows(const DesignData& data);
TrialRow trial_data_row(const DesignData& data, double coefficient, const TrialReadings& r);
// The lines of the moment summary "<project>_kekka.TXT".
std::vector<std::string> moment_summary_lines(const DesignData& data, const TrialReadings& r);

// ---- proposed model --------------------------------------------------------

struct ProposedTrialReadings {
  double front_modulus = 0;   // NEIRE.TRL ZDNMN value 2
  double anchor_modulus = 0;  // HIKAE.TRL HDNMN value 2
  double tie_area = 0;        // TAIHARA.TRL T_ELM value 2, tie rods only
  std::array<double, 4> piles{};  // KH_HFSDT.DAT: front, rear modulus; front, rear area
  std::array<double, 9> r{};      // r1 to r9 of the frame solver's result
  // ERROR.txt's line beside a result the solver wrote all the same (a spring
  // iteration stopped by its limit); empty when there is none.
  std::string solver_warning;
};

struct ProposedTrialValues {
  double front_stress = 0, front_displacement = 0, tie_value = 0;
  double anchor_stress = 0, anchor_displacement = 0;
  double front_pile_stress = 0, rear_pile_stress = 0, pile_displacement = 0;
  std::string solver_warning;  // ends the row as a text when not empty
};

// The engines' section values of a step (KH_HFSDT.DAT for coupled piles, then
// the three .TRL files). An error text, empty on success.
std::string read_proposed_sections(const std::filesystem::path& work, const DesignData& data,
                                   ProposedTrialReadings& out);
// The frame solver's result: one number per line; the first skipped when
// embedment_decision is 1; r1 to r6 for anchorage type 0, r1 to r9 otherwise.
// An error text (with ERROR.txt's line, when the solver left one), empty on success;
// beside a result, ERROR.txt's line is the readings' solver warning.
std::string read_frame_result(const std::filesystem::path& result, const std::filesystem::path& error_file,
                              const DesignData& data, std::int16_t embedment_decision, ProposedTrialReadings& out);
// The design values; an error text naming a zero divisor, empty on success.
std::string proposed_design_values(const DesignData& data, const GammaJkRecord& gamma,
                                   const ProposedTrialReadings& in, ProposedTrialValues& out);

std::array<TrialRow, 3> proposed_header_rows(const DesignData& data);
TrialRow proposed_data_row(const DesignData& data, double coefficient, const ProposedTrialValues& v);

// ---- the loop --------------------------------------------------------------

struct TrialOutcome {
  enum class End { Completed, Stopped, Failed };
  End end = End::Completed;
  std::string program;        // the program that stopped the run
  bool show_page_again = false;
  std::string message;        // Failed: the run's own box text
  int rows = 0;               // data rows written
};

// What a step needs from outside: the condition files with the step's data, the
// programs, and the reading and row of the step.
struct TrialStepHooks {
  std::function<std::string(const DesignData& step_data)> write_conditions;
  ProgramRunner runner;
  std::span<const std::string_view> programs;
  // Called before each program; may delete files the program is to write.
  std::function<void(std::string_view program)> before_program;
  // Reads the step's results and gives its row; error text on failure.
  std::function<std::string(const DesignData& step_data, TrialRow& row)> read_row;
  // After the row is written (the moment summary); error text on failure.
  std::function<std::string(const DesignData& step_data)> after_row;
};

// The design data of a step: the coefficient given directly, so that a project
// that computes its coefficient from factors still runs with the step's value.
DesignData step_design_data(const DesignData& data, double coefficient);

// Creates the table with its header rows and runs each coefficient's step,
// appending its row. The design data is never changed.
TrialOutcome run_trial_loop(const std::filesystem::path& table, const std::array<TrialRow, 3>& headers,
                            const DesignData& data, std::span<const double> coefficients,
                            const TrialStepHooks& hooks);

// The engines keep here, in the work folder, the candidate answers given at one
// step of a trial for the same questions at later steps; a trial starts and ends
// without it.
inline constexpr const char* kTrialCandidateAnswers = "KH_CANDP.DAT";

inline constexpr std::string_view kSeismicTrialPrograms[] = {"EPCALC.EXE", "NEIRE.EXE", "HIKAE.EXE"};
inline constexpr std::string_view kProposedTrialPrograms[] = {"EPCALC.EXE", "NEIRE.EXE", "HIKAE.EXE",
                                                              "PMBUILD.exe", "FRAMESOL.exe"};

}  // namespace kpz
