#pragma once
// NEIRE.SIK as EMBPRINT reads it: the header, then block by block in the order
// NEIRE wrote them, through NEIRE's own hand-over layouts. A file that ends
// before the sequence is complete, or a count beyond the report's room, is
// refused with the error box and exit code 1 rather than printed from repeated
// lines.

#include <string>
#include <vector>

#include "engines/kit/handover/layout_io.h"
#include "engines/kit/handover/neire_files.h"

namespace kpz::report::embedment {

namespace neire = kit::handover::neire;

inline constexpr int kMaxReactionRows = 50;
inline constexpr int kMaxOtherForces = 5;
inline constexpr int kForceNameBytes = 20;
inline constexpr int kMaxZeroShearRows = 30;
inline constexpr int kMaxMomentRows = 148;  // 150 points with the two extra rows
inline constexpr int kMaxGridRows = 49;     // 50 points with the zero point

std::string sik_short_text();
std::string sik_over_room_text();

// The reader of one NEIRE.SIK, positioned after the lines already taken.
class SikReader {
 public:
  explicit SikReader(kit::LineReader& file) : io_(file) {}

  neire::SikHeader header();
  // The single "%d" line before the blocks of a step, taken whole (no "$" skipping).
  int step_flag();
  neire::ReactionBlock reaction();
  neire::OtherForceBlock other_forces();
  neire::EmbedmentBlock embedment();
  neire::DeflectionEmbedmentBlock deflection_embedment();
  neire::VirtualSeabedBlock virtual_seabed();
  neire::ZeroShearBlock zero_shear();
  neire::MomentBlock moments();
  neire::RoweBlock rowe();
  neire::SectionBlock section();

 private:
  void check();
  kit::handover::LayoutReader io_;
};

// other_force_case: 2 no force; 1 a force 0.0001 m or more from the tie level;
// 3 every force at the tie level.
int classify_other_forces(const neire::OtherForceBlock& block, double tie_level);

// The levels of the point loads for the wall moment diagram: the forces in block
// order with the tie level before the first force below it (or at the end).
std::vector<double> point_load_levels(const neire::OtherForceBlock& block, double tie_level);

// The records of step 0 of a state (both methods).
struct EmbedmentStep {
  neire::ReactionBlock active, passive;
  neire::EmbedmentBlock embedment;
  neire::OtherForceBlock others;
  int other_force_case = 2;
  int step_flag = 0;  // the step's hydrodynamic-pressure flag (captions of the load diagram)
};

// The records of a stress step of the free-earth-support method.
struct StressStep {
  neire::ReactionBlock active, passive;
  neire::VirtualSeabedBlock virtual_seabed;
  neire::ReactionBlock reaction;
  neire::OtherForceBlock others;
  neire::ReactionBlock zero_shear_loads;
  neire::ZeroShearBlock zero_shear;
  neire::ReactionBlock max_moment_loads;
  neire::OtherForceBlock zero_shear_others;
  neire::MomentBlock moments;
  neire::MomentBlock arbitrary;  // step 1 with moment positions only
  int step_flag = 0;
};

// The records of a deflection-curve step.
struct DeflectionStep {
  neire::DeflectionEmbedmentBlock embedment;
  neire::ReactionBlock diagram_loads;
  neire::MomentBlock moments;
  neire::MomentBlock arbitrary;  // with moment positions only
};

// The closing blocks of the file.
struct SectionRecords {
  neire::SectionBlock section;
  neire::RoweBlock rowe, rowe_section, rowe_traction;
};

EmbedmentStep read_embedment_step(SikReader& sik, double tie_level);
StressStep read_stress_step(SikReader& sik, bool with_arbitrary);
DeflectionStep read_deflection_step(SikReader& sik, bool with_arbitrary);
SectionRecords read_section_records(SikReader& sik, bool with_traction);

}  // namespace kpz::report::embedment
