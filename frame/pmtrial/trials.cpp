#include "frame/pmtrial/trials.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engines/kit/engine.h"
#include "engines/kit/output_file.h"
#include "engines/kit/readers.h"
#include "engines/kit/rounding.h"
#include "frame/common/caldata.h"
#include "frame/common/handover_file.h"
#include "frame/common/inputs.h"
#include "frame/pmtrial/candidates.h"
#include "frame/pmtrial/names.h"
#include "frame/pmtrial/solver_values.h"
#include "frame/pmtrial/tables.h"
#include "platform/process.h"
#include "platform/textio.h"

namespace kpz::frame {
namespace {

constexpr const char* kSolverErrorFile = "ERROR.txt";

std::filesystem::path path_of(const std::string& cp932) {
  const auto utf8 = from_cp932(cp932);
  if (!utf8 || utf8->empty()) kit::stop_with_error("(ERROR)-結果ファイル名(" + from_cp932_lossy(cp932) + ")が不正です.");
  // FRAMESOL takes its title without surrounding blanks.
  const std::size_t first = utf8->find_first_not_of(' ');
  const std::size_t last = utf8->find_last_not_of(' ');
  if (first == std::string::npos) kit::stop_with_error("(ERROR)-結果ファイル名が空です.");
  return std::filesystem::path(utf8->substr(first, last - first + 1));
}

void write_table(const std::string& name, const std::string& bytes) {
  kit::write_run_output(path_of(name), bytes);
}

// A solver run that left no usable result stops PMTRIAL: no check may use an
// earlier run's file.
[[noreturn]] void solver_failed(const std::string& detail) {
  std::string text = "(ERROR)-FRAMESOLの計算結果が得られません." + detail;
  if (const auto error = read_file_bytes(kSolverErrorFile)) {
    std::string_view first = *error;
    first = first.substr(0, first.find('\n'));
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    if (!first.empty()) text += "\n" + from_cp932_lossy(first);
  }
  kit::stop_with_error(text);
}

// The solver's warning about a result it wrote all the same (the spring
// iteration stopped by its limit), or empty.
std::string solver_warning() {
  const auto error = read_file_bytes(kSolverErrorFile);
  if (!error) return {};
  std::string_view first = *error;
  first = first.substr(0, first.find('\n'));
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  return from_cp932_lossy(first);
}

FrameValues run_solver(ProposedModelInputs& in, const std::string& title, int state, std::string& warning) {
  const std::filesystem::path result = path_of(title);
  std::error_code ec;
  std::filesystem::remove(result, ec);
  std::filesystem::remove(kSolverErrorFile, ec);
  use_earth_pressure_of(in.state, state);
  write_caldata(in.state, title, in.records(state, 1));
  const RunResult run = run_program("framesol.exe");
  if (run.status != RunResult::Status::Exited) solver_failed("\n" + describe_failure("FRAMESOL", run));
  const auto bytes = read_file_bytes(result);
  if (!bytes) solver_failed("\n(" + result.string() + ")");
  const auto values = parse_frame_values(*bytes, in.state.embedment_rule == 1, in.state.anchorage_type == 2);
  if (!values) solver_failed("\n(" + result.string() + ")");
  warning = solver_warning();
  return *values;
}

// CECJDATA's first line that is no comment, read before the file as a whole is
// checked: the names of the earlier results hang on it alone. Empty when the file
// cannot be opened or that line is no text; the reading of the inputs then refuses it.
std::string result_path_line() {
  auto bytes = read_file_bytes("CECJDATA");
  if (!bytes) return {};
  kit::LineReader lines(std::move(*bytes), "CECJDATA");
  std::string line;
  if (!kit::read_line_skipping_comments(lines, line)) return {};
  kit::strip_newline(line);
  if (!from_cp932(line)) return {};
  return line;
}

// Tables and solver results of an earlier run must not stand beside this one's
// when it fails, whatever input it fails on (a CECJDATA that is no text past its
// first line included); this run's go again when it fails (run_engine removes the
// noted files). The names come from CECJDATA's first line.
void remove_earlier_results() {
  std::string result_path = result_path_line();
  if (result_path.empty()) {
    HandoverFile cecjdata = HandoverFile::open("CECJDATA");
    result_path = cecjdata.line();
  }
  const ResultNames names = split_result_path(result_path);
  std::vector<std::filesystem::path> results{path_of(section_check_table_name(names)),
                                             path_of(virtual_beam_table_name(names))};
  for (int k = 0; k < kMaxSituations; ++k) {
    results.push_back(path_of(state_title(names, k)));
    results.push_back(path_of(state_trial_table_name(names, k)));
  }
  std::error_code ec;
  for (const auto& path : results) {
    kit::note_result_file(path);
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) std::filesystem::remove(path, ec);
  }
}

}  // namespace

void run_section_trials() {
  remove_earlier_results();
  ProposedModelInputs in;
  read_proposed_model_inputs(in, {.require_variable_situation = false, .read_tie_tensions = true});
  FrameBuildState& s = in.state;
  if (s.tie_rod_flag != 1) kit::stop_with_error("(ERROR)-本計算は、現在のところタイロッドのみ計算可能です。");
  // Anchor piles only: coupled piles are checked by the table, not re-selected.
  AnchorPileValues* const pile = in.koken ? &in.koken->pile : in.chang ? &in.chang->pile : nullptr;
  WallSection& wall = *in.section;

  const ResultNames names = split_result_path(s.result_path);
  std::string titles[kMaxSituations];
  for (int k = 0; k < s.situation_count; ++k) titles[k] = state_title(names, k);
  write_table(virtual_beam_table_name(names), virtual_beam_table(in));

  const double anchor_allowance = pile ? anchor_corrosion_allowance(*pile) : 0.0;
  const int no_width_ratio = no_width_ratio_flag(s);
  std::vector<emb::SectionTableRow> front = load_front_candidates(s, wall.young_modulus);
  std::vector<emb::SectionTableRow> anchor;
  if (pile) anchor = load_anchor_candidates(s, wall.young_modulus);
  const bool front_checked = wall.section_class == 0 || wall.section_class == 1 || wall.section_class == 3;

  TrialForces f;
  hke::TieRodRecord tie;
  // The solver's warnings of the last trial, whose forces the table shows, and
  // whether an earlier trial that chose a section had any.
  std::string warnings[kMaxSituations];
  bool earlier_warning = false;
  // Every change of a section runs the next trial; the loop ends when nothing changes.
  for (int trial = 0;; ++trial) {
    if (trial == kMaxSectionTrials)
      kit::stop_with_error("(ERROR)-トライアル実行回数を超えても最適断面が検出できません.");
    for (int k = 0; k < s.situation_count; ++k) {
      if (!warnings[k].empty()) earlier_warning = true;
      const FrameValues v = run_solver(in, titles[k], k, warnings[k]);
      f.mmax[k] = std::max(std::fabs(v.m1), std::fabs(v.m2));
      f.tie[k] = v.tie;
      f.ma[k] = v.ma;
      f.mp[k] = v.mb;
      f.nc[k] = v.na;
      f.nt[k] = v.nb;
    }
    if (front_checked) {
      const double required = required_modulus(s.situation_count, s.front_factor, f.mmax, wall.yield_stress);
      const int i = wall.section_modulus < required ? pick_front_row(front, s, wall, required) : -1;
      if (i >= 0) {
        // An unchanged section (no row large enough) shows as "OUT" in the table.
        wall.section_modulus = corroded_modulus(front[i]);
        wall.moment_of_inertia = corroded_inertia(front[i]);
        if (s.tie_share_width_flag == 1)
          s.tie_spacing = kit::round_to_decimals(s.sheet_piles_per_tie * front[i].width * 0.001, 3);
        continue;
      }
    }
    tie = select_trial_tie_rod(s, f.tie);
    if (s.tie_area < tie.area) {
      s.tie_area = tie.area;
      continue;
    }
    if (!pile) break;
    const double required = required_modulus(s.situation_count, pile->factor, f.ma, pile->yield_stress);
    AnchorCandidate a;
    if (!(pile->section_modulus < required) ||
        pick_anchor_row(anchor, s, anchor_allowance, wall.young_modulus, no_width_ratio, required, a) < 0)
      break;
    pile->width_factor[0] = a.widths.factor[0];
    pile->width_factor[1] = a.widths.factor[1];
    pile->section_modulus = a.modulus;
    pile->moment_of_inertia = a.inertia;
    s.anchor_pile_width = a.pile_width;
  }
  // The selection finds the smallest rod the frame's tensions need; the design keeps
  // the larger rod of the engine or of an earlier trial (the area the frame and the
  // table hold), so the table checks that rod, not the smaller one.
  if (s.tie_area > tie.area) tie = rate_trial_tie_rod(s, f.tie);
  // Forces of an analysis that did not settle are no result to rely on silently.
  std::vector<std::string> notes;
  for (int k = 0; k < s.situation_count; ++k)
    if (!warnings[k].empty())
      notes.push_back(std::string(k == 0 ? "常時" : "地震時") + "の断面力は収束していない骨組解析の結果です," +
                      warnings[k]);
  if (earlier_warning) notes.push_back("途中のトライアルの骨組解析にも収束していないものがあります(断面の選定に使用)");
  write_table(section_check_table_name(names), section_check_table(in, f, tie, notes));
  if (!notes.empty()) {
    std::string text = "骨組解析の地盤ばねの繰返し計算が収束していません.\n断面照査表(" +
                       from_cp932_lossy(section_check_table_name(names)) + ")の注記を確認してください.";
    for (const std::string& note : notes) text += "\n" + note;
    kit::show_warning_notice("waring", text);
  }
}

}  // namespace kpz::frame
