/*
 * Reads NEIRE.SIK strictly forwards through one SikReader and groups its blocks into the records
 * of a step. Each reader method fills a block through a kit layout function and then calls check,
 * which ends the run on a short file or on exceeded room. The read functions at the end call these
 * methods in file order, so swapping two calls would put lines into the wrong fields without any
 * parse step noticing. Two helpers work on a force block already read and relate its forces to the
 * tie level.
 */
#include "reports/embprint/embedment_data.h"

#include <cmath>

#include "engines/kit/engine.h"
#include "reports/common/ep_report_data.h"

namespace kpz::report::embedment {
namespace {

// A force this close to the tie level acts at the tie: it has no lever arm.
constexpr double kAtTieTolerance = 0.0001;

void refuse_over(bool over) {
  if (over) kit::stop_with_error(sik_over_room_text());
}

}  // namespace

std::string sik_short_text() { return "(ERROR)-報告書データファイル(NEIRE.SIK)のデータが不足しています."; }

std::string sik_over_room_text() { return "(ERROR)-報告書データファイル(NEIRE.SIK)の件数が上限を超えています."; }

// Runs after a whole block has been taken, so the layout functions need no test per line. The
// end-of-file test comes first: a file that is both short and over the room is reported as short.
void SikReader::check() {
  if (io_.ended()) kit::stop_with_error(sik_short_text());
  refuse_over(io_.over_room());
}

neire::SikHeader SikReader::header() {
  neire::SikHeader h;
  neire::sik_header(io_, h);
  check();
  return h;
}

int SikReader::step_flag() {
  std::string line;
  io_.text(line);
  check();
  return kit::token_to_int(line);
}

neire::ReactionBlock SikReader::reaction() {
  neire::ReactionBlock b;
  neire::reaction_block(io_, b);
  check();
  // The limit itself is accepted: 50 rows pass, 51 end the run.
  refuse_over(b.row_count > kMaxReactionRows);
  return b;
}

neire::OtherForceBlock SikReader::other_forces() {
  neire::OtherForceBlock b;
  neire::other_force_block(io_, b);
  check();
  refuse_over(b.forces.size() > static_cast<std::size_t>(kMaxOtherForces));
  // The cut counts CP932 bytes, where a kanji takes two, so a name of ten kanji just fills the 20
  // bytes.
  for (auto& force : b.forces) force.name = cut_cp932(force.name, kForceNameBytes);
  return b;
}

neire::EmbedmentBlock SikReader::embedment() {
  neire::EmbedmentBlock b;
  neire::embedment_block(io_, b);
  check();
  return b;
}

neire::DeflectionEmbedmentBlock SikReader::deflection_embedment() {
  neire::DeflectionEmbedmentBlock b;
  neire::deflection_embedment_block(io_, b);
  check();
  refuse_over(b.count > kMaxGridRows);
  return b;
}

neire::VirtualSeabedBlock SikReader::virtual_seabed() {
  neire::VirtualSeabedBlock b;
  neire::virtual_seabed_block(io_, b);
  check();
  return b;
}

neire::ZeroShearBlock SikReader::zero_shear() {
  neire::ZeroShearBlock b;
  neire::zero_shear_block(io_, b);
  check();
  refuse_over(b.row_count > kMaxZeroShearRows);
  return b;
}

neire::MomentBlock SikReader::moments() {
  neire::MomentBlock b;
  neire::moment_block(io_, b);
  check();
  // Row indices may reach one past row_count because of the two extra rows: with 148 rows, 0 to
  // 149 is accepted, which makes 150 points.
  const int last = b.row_count + 1;
  refuse_over(b.row_count > kMaxMomentRows || b.max_row < 0 || b.max_row > last || b.second_row < 0 ||
              b.second_row > last);
  return b;
}

neire::RoweBlock SikReader::rowe() {
  neire::RoweBlock b;
  neire::rowe_block(io_, b);
  check();
  return b;
}

neire::SectionBlock SikReader::section() {
  neire::SectionBlock b;
  neire::section_block(io_, b);
  check();
  return b;
}

// One force away from the tie level is enough for case 1. With the tie at 2.0, forces at 2.0 and
// 2.00005 give 3; a further one at 1.5 gives 1.
int classify_other_forces(const neire::OtherForceBlock& block, double tie_level) {
  if (block.forces.empty()) return 2;
  for (const auto& force : block.forces)
    if (std::fabs(force.level - tie_level) >= kAtTieTolerance) return 1;
  return 3;
}

// The result runs downwards only if the block's forces do, as nothing is sorted here. With the tie
// at 2.0, forces at 3.0 and 1.0 give 3.0, 2.0, 1.0. A force exactly at the tie level does not
// trigger the insertion, so that level then appears twice.
std::vector<double> point_load_levels(const neire::OtherForceBlock& block, double tie_level) {
  std::vector<double> levels;
  bool tie_added = false;
  for (const auto& force : block.forces) {
    if (!tie_added && tie_level > force.level) {
      levels.push_back(tie_level);
      tie_added = true;
    }
    levels.push_back(force.level);
  }
  if (!tie_added) levels.push_back(tie_level);
  return levels;
}

// Leaves step_flag at 0; the caller has read that line beforehand and fills it in.
EmbedmentStep read_embedment_step(SikReader& sik, double tie_level) {
  EmbedmentStep step;
  step.active = sik.reaction();
  step.passive = sik.reaction();
  step.embedment = sik.embedment();
  step.others = sik.other_forces();
  step.other_force_case = classify_other_forces(step.others, tie_level);
  return step;
}

StressStep read_stress_step(SikReader& sik, bool with_arbitrary) {
  StressStep step;
  step.active = sik.reaction();
  step.passive = sik.reaction();
  step.virtual_seabed = sik.virtual_seabed();
  step.reaction = sik.reaction();
  step.others = sik.other_forces();
  step.zero_shear_loads = sik.reaction();
  step.zero_shear = sik.zero_shear();
  step.max_moment_loads = sik.reaction();
  step.zero_shear_others = sik.other_forces();
  step.moments = sik.moments();
  // The file holds this block only under the caller's condition; a wrong flag would shift every
  // later read by one block.
  if (with_arbitrary) step.arbitrary = sik.moments();
  return step;
}

DeflectionStep read_deflection_step(SikReader& sik, bool with_arbitrary) {
  DeflectionStep step;
  step.embedment = sik.deflection_embedment();
  step.diagram_loads = sik.reaction();
  step.moments = sik.moments();
  if (with_arbitrary) step.arbitrary = sik.moments();
  return step;
}

SectionRecords read_section_records(SikReader& sik, bool with_traction) {
  SectionRecords r;
  r.section = sik.section();
  r.rowe = sik.rowe();
  r.rowe_section = sik.rowe();
  if (with_traction) r.rowe_traction = sik.rowe();
  return r;
}

}  // namespace kpz::report::embedment
