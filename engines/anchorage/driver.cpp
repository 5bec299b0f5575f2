/*
 * Carries out the tie and anchorage check from start to finish on one HikaeRun, which the steps
 * read and extend in turn. The conditions come first, since they decide which cases and blocks are
 * read. NEIRE.DAT is then consumed front to back through a single reader, so the steps that take
 * data from it must keep their order. Output text gathers in the run's strings, and a string is
 * written out once the steps that add to it are done.
 */
#include "engines/anchorage/driver.h"

#include <cmath>

#include "engines/anchorage/case_setup.h"
#include "engines/anchorage/result_files.h"
#include "engines/embedment/levels.h"
#include "engines/kit/cal_file_info.h"
#include "engines/kit/engine.h"
#include "engines/kit/output_file.h"
#include "engines/kit/readers.h"
#include "engines/kit/rounding.h"

namespace kpz::hke {

namespace {

constexpr std::string_view kResultFiles[] = {"HIKAE.ECJ",    "HIKAE.SIK",   "HIKAE.TRL",   "KH_HFSDT.DAT",
                                             "NRTFUHKB.DAT", "TAIHARA.TRL", "HIKAEBAN.DAT"};

void start_up(HikaeRun& run) {
  kit::CalFileInfo info;
  kit::read_cal_file_info(info);
  const std::optional<int> phri = read_phri_switch("KOKENSW.DAT");
  if (!phri) kit::stop_with_error("(ERROR)-KOKENSW.DATが検索できません.");
  // Any nonzero switch gives four decimals. A file without a usable number counts as 0 and gives
  // three, while a file that cannot be opened has already ended the run.
  run.phri_decimals = *phri != 0 ? 4 : 3;
  if (read_cal_hke("CAL_HKE.DAT", run.input) != 0)
    kit::stop_with_error("(ERROR)-計算条件ファイル(CAL_HKE.DAT)がｵｰﾌﾟﾝできません.");
  HkeConditions& c = run.input.conditions;
  kit::set_rounding_method(c.rounding);
  emb::set_datum(c.tie_level);
  run.ground_below_tie = check_ground_below_tie(c);
  // The check has cleared the protrusion lengths, so the flag is cleared with them.
  if (run.ground_below_tie == 1) c.protrusion_flag = 0;
}

void set_burden_width(HikaeRun& run, kit::LineReader& neire) {
  HkeConditions& c = run.input.conditions;
  std::string line, token;
  if (!kit::read_line_skipping_comments(neire, line))
    kit::stop_with_error("(ERROR)-根入れデータファイル(NEIRE.DAT)のデータが不足しています.");
  kit::strip_newline(line);
  kit::take_token(line, token);
  // The burden width counted in sheet piles takes the adopted pile's width.
  run.sheet_pile_width =
      c.burden_width_flag == 1 ? kit::file_domain_real(neire, token, "section_width") : kit::file_real(neire, token);
  // Pile widths are in mm and the burden width in m: 4 piles of 400 mm give 4 · 400 / 1000 = 1.6.
  // The result goes back into the conditions, so later steps see the same width.
  if (c.burden_width_flag == 1)
    c.burden_width = kit::round_to_decimals(c.burden_width_piles * run.sheet_pile_width / 1000.0, 3);
  run.burden_width = c.burden_width;
  if (run.burden_width < 0.0001) kit::stop_with_error("(ERROR)-タイ材負担幅が0.0となっています.");
}

ByCase tie_reactions(const HikaeRun& run) {
  return {run.reactions[0].line1[0], run.reactions[1].line1[0], run.reactions[2].line1[0]};
}

// The tie must be selected before the wales: its selection clears the TAIHARA text, and the wales
// append to it.
void check_members(HikaeRun& run) {
  const HkeConditions& c = run.input.conditions;
  const MemberInputs in{&c, run.burden_width, tie_reactions(run)};
  if (c.tie_kind == 1) {
    run.tie_rod = select_tie_rod(run.taihara, in);
    run.sik += write_tie_rod_block(*run.tie_rod, "$ タイロッド許容応力データ");
    run.ecj += write_tie_rod_ecj_lines(*run.tie_rod);
  } else {
    run.tie_member = select_tie_member(run.taihara, in);
    run.sik += write_other_tie_block(*run.tie_member, "$ タイロッド以外許容応力データ");
  }
  run.wales[0] = select_wale(run.taihara, in, 0);
  run.wales[1] = select_wale(run.taihara, in, 1);
  run.sik += write_wale_block(run.wales[0], "$ 腹起こし許容応力データ[前面矢板側]");
  run.sik += write_wale_block(run.wales[1], "$ 腹起こし許容応力データ[控え矢板側]");
}

void run_all(HikaeRun& run) {
  // Old results go first, so a run that stops early leaves none of these files from a previous
  // run.
  kit::remove_result_files(kResultFiles);
  start_up(run);
  const HkeConditions& c = run.input.conditions;
  auto neire = kit::LineReader::open("NEIRE.DAT");
  if (!neire) kit::stop_with_error("(ERROR)-根入れデータファイル(NEIRE.DAT)がオープンできません.");
  set_burden_width(run, *neire);

  const RunValues values{run.burden_width, run.ground_below_tie};
  run.ecj = write_ecj_header(c, values);
  run.sik = write_sik_header(c, values);
  // An absent case takes nothing from the reader, so the next block read goes to the next case
  // present.
  for (int k = 0; k < 3; ++k)
    if (case_present(c, k)) read_reaction_block(*neire, run.reactions[k]);
  if (c.format_number != 1) run.plane_start_depth = find_plane_start_depths(*neire, c);

  run_anchorage_branch(run, *neire);
  run_anchor_distance(run);
  // These two files are closed before the members are checked, so they exist even if a member
  // selection ends the run.
  kit::write_run_output("HIKAE.TRL", run.trl);
  kit::write_run_output("KH_HFSDT.DAT", run.kh_hfsdt);

  check_members(run);
  kit::write_run_output("TAIHARA.TRL", run.taihara);
  kit::write_run_output("HIKAE.SIK", run.sik);
  kit::write_run_output("HIKAE.ECJ", run.ecj);

  ReactionBlock section;
  read_reaction_block(*neire, section);
  run.section_reaction[0] = section.line1[0];
  if (c.situation_count == 2) {
    // A fresh block keeps values of the first situation out of the second. With one situation the
    // second reaction stays 0.
    section = ReactionBlock{};
    read_reaction_block(*neire, section);
    run.section_reaction[1] = section.line1[0];
  }
  run.hikaeban = write_hikaeban(c, run.burden_width, run.section_reaction[0], run.section_reaction[1]);
  kit::write_run_output("HIKAEBAN.DAT", run.hikaeban);
}

}  // namespace

std::optional<int> read_phri_switch(const std::string& path) {
  auto lines = kit::LineReader::open(path);
  if (!lines) return std::nullopt;
  std::string line;
  if (!kit::read_line_skipping_comments(*lines, line) || line.starts_with("$")) return 0;
  kit::strip_newline(line);
  std::size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return 0;
  std::size_t end = start;
  if (end < line.size() && (line[end] == '+' || line[end] == '-')) ++end;
  const std::size_t digits = end;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
  // A sign without digits counts as 0. Text after the digits is ignored, so "+12abc" gives 12.
  if (end == digits) return 0;
  return kit::token_to_int(std::string_view(line).substr(start, end - start));
}

int check_ground_below_tie(HkeConditions& c) {
  const double g = c.ground_surface;
  // Positive values lie below the tie level. The 0.001 tolerance treats 0.0005 as level with the
  // tie, while 0.02 goes on to the checks below.
  if (std::fabs(g - 0.0) < 0.001 || g < 0.0) return 0;
  if (c.anchorage_type == 1 || c.anchorage_type == 2)
    kit::stop_with_error(
        "(ERROR)-現在のところ、指定されている控え工では前面矢板タイ材取付位置よりも地表面天端が低い場合について計算することができません.");
  if (c.plane_intersection_switch == 0)
    kit::stop_with_error(
        "(ERROR)-前面矢板タイ材取付位置よりも地表面天端が低い場合､崩壊面の交点位置は地表面に設定してください.");
  c.protrusion = {};
  return 1;
}

void run_anchorage_calculation() { run_anchorage_calculation_kept(); }

// Hands the finished run to the caller, who owns it and can read the records as well as the files.
std::unique_ptr<HikaeRun> run_anchorage_calculation_kept() {
  auto run = std::make_unique<HikaeRun>();
  run_all(*run);
  return run;
}

}  // namespace kpz::hke
