#pragma once
// The virtual seabed: the level below the design seabed where the passive
// intensity balances the active one (earth pressure plus residual water), its
// candidates, the user's own level and the choice among several candidates.

#include <string>
#include <string_view>

#include "engines/earthpressure/load_tables.h"

namespace kpz::ep {

inline constexpr int MAX_VIRTUAL_SEABED_CANDIDATES = 10;

struct VirtualSeabedCandidate {
  double level;          // m; 3 decimals when found by the search, as given when specified
  double active_value;   // net active value at the level, 3 decimals
  double passive_value;  // 3 decimals
};

// Kept in order of decreasing level.
struct VirtualSeabedCandidates {
  VirtualSeabedCandidate rows[MAX_VIRTUAL_SEABED_CANDIDATES];
  int count;
};

// The chosen virtual seabed of a design situation with the load-table segment
// that holds it (a level on a row collapses the segment to that row).
struct VirtualSeabed {
  double level;
  double segment_top;
  double segment_bottom;
  double active_top;
  double active_bottom;
  double passive_top;
  double passive_bottom;
};

// Net active value of active load row i at the top ([0]) or bottom ([1]) of its
// segment: extra + earth pressure + residual water (the hydrodynamic pressure
// takes no part in the balance). Rows outside the table give 0.
double net_active_value(const LoadTables& tables, int row, int end);
double passive_value(const LoadTables& tables, int row, int end);

// Where active and passive values meet in the segment of the given length below
// top_level (length 0: a jump at one level). Returns 0 with the three results
// rounded to 3 decimals, or -1 when the difference keeps a strict sign at both ends.
int find_balance_in_segment(double top_level, double length, const double active[2], const double passive[2],
                            double& level_out, double& active_out, double& passive_out);

// Appends a candidate; an eleventh ends the program with its error box.
void append_candidate(VirtualSeabedCandidates& candidates, const VirtualSeabedCandidate& candidate);

// Walks both load tables down from the design seabed and collects every balance.
// method is 仮想海底面計算方法: with 0 (balance) no candidate ends the program.
void search_virtual_seabed(const LoadTables& tables, int method, VirtualSeabedCandidates& candidates);

// Places the user's level among the candidates (unchanged when one lies within
// 0.0001 m) and returns its index. A level above either load table or below all
// their rows ends the program.
int add_specified_virtual_seabed(const LoadTables& tables, double level, VirtualSeabedCandidates& candidates);

// The design seabed as the only candidate, with both values 0 (the
// deflection-curve method, or the moment range ending at the design seabed).
void use_design_seabed_as_candidate(double seabed_level, VirtualSeabedCandidates& candidates);

// The index of the chosen candidate: 0 for a single one, given_index when the
// level was specified, otherwise the user's choice through CANDPICK. A missing,
// garbled or out-of-range answer ends the program with its error box.
int choose_virtual_seabed(int method, int given_index, int situation, int case_index,
                          const VirtualSeabedCandidates& candidates);

// The CANDPICK.DAT request: situation, case, list kind 0, one "%8.3lf" level a line.
std::string candidate_request(int situation, int case_index, const VirtualSeabedCandidates& candidates);

// The index in CANDPICK's answer (the integer at the start of its first line), or
// -1 when there is none or it lies outside 0 .. count - 1.
int parse_candidate_answer(std::string_view first_line, int count);

// The VirtualSeabed record of candidate index, with its segment values from the load tables.
VirtualSeabed apply_virtual_seabed_choice(const LoadTables& tables, const VirtualSeabedCandidates& candidates,
                                          int index);

}  // namespace kpz::ep
