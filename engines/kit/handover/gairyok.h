#pragma once
// GAIRYOK.DAT: the loads EPCALC hands to the embedment engine NEIRE.
//
// A first line, then one block per computed case, in run order (situation by
// situation, cases in order; see run_cases). EPCALC fills a GairyokFile and calls
// write_gairyok; NEIRE reads it back with
//   auto lines = kit::LineReader::open("GAIRYOK.DAT");
//   GairyokFile file = read_gairyok(*lines, run_cases(review_switch, traction_flag, embedment_method));
// The embedment method of the keys decides which tail each block has: free earth
// support (6) the ground-reaction tail, any other the deflection-curve tail.

#include <string>
#include <vector>

#include "engines/kit/handover/layout_io.h"

namespace kpz::kit::handover {

inline constexpr const char* kGairyokFileName = "GAIRYOK.DAT";

// Which case a block holds; it picks the block's titles and its tail.
struct CaseKey {
  int situation;         // 0 persistent, 1 seismic
  int case_index;        // 0 embedment, 1 wall stress, 2 characteristic values, 3 traction
  int embedment_method;  // 6 free earth support, anything else deflection curve
};

// The cases of a run in the order the engine computes them: the situations of the
// review switch (1 persistent, 2 seismic, 3 both), in each the cases 0 to 2 and 3
// with traction in the persistent one; the deflection curve (7) has no case 1.
std::vector<CaseKey> run_cases(int review_switch, int traction_flag, int embedment_method);

// "$ <...>": the label of a case under the embedment method.
std::string case_label(int embedment_method, int case_index);

// A loaded segment from a level down to the next: intensities at its top and bottom.
struct Segment {
  double top_level = 0.0, bottom_level = 0.0;
  double top = 0.0, bottom = 0.0;
};

struct GairyokForce {
  double level = 0.0, arm = 0.0, force = 0.0, design_force = 0.0, moment = 0.0;
  std::string name;  // CP932 bytes
};

// A segment of the moment data with its loaded triangles (upper at the segment
// top, lower at its bottom): force, arm and moment of each.
struct MomentSegment {
  Segment segment;
  int pieces = 0;
  bool upper = false, lower = false;
  double force[2] = {}, arm[2] = {}, moment[2] = {};
};

struct GairyokCase {
  CaseKey key{};
  int hydrodynamic = 0;  // 1 when the case has a hydrodynamic profile
  std::vector<GairyokForce> forces;
  std::vector<Segment> active, passive;  // for the free-earth-support embedment
  // Free earth support: ground-reaction loads, moment data down to the virtual seabed.
  std::vector<Segment> reaction_active, reaction_passive;
  std::vector<MomentSegment> moment_segments;
  double earth_force = 0.0, total_force = 0.0, earth_moment = 0.0, total_moment = 0.0;
  int seabed_collapsed = 0;  // 1 when the virtual-seabed segment has no height
  double seabed_segment_top = 0.0, seabed_segment_bottom = 0.0;
  double seabed_active_top = 0.0, seabed_active_bottom = 0.0;
  double seabed_passive_top = 0.0, seabed_passive_bottom = 0.0;
  double virtual_seabed_level = 0.0;
  // Deflection curve: the net load rows (their count) and segments below the first level.
  int net_rows = 0;
  double net_first_level = 0.0;
  std::vector<Segment> net;
};

struct GairyokFile {
  int header = 0;
  std::vector<GairyokCase> cases;
};

std::string write_gairyok_header(int header);
std::string write_gairyok_case(const GairyokCase& block);
std::string write_gairyok(const GairyokFile& file);

// Reads the blocks of the given cases; a short file leaves the rest as the last
// line gives them, never reading past the file. ended, when given, tells whether
// the file ended before the last value (a reader that must not go on with it).
GairyokFile read_gairyok(LineReader& file, const std::vector<CaseKey>& cases, bool* ended = nullptr);

}  // namespace kpz::kit::handover
