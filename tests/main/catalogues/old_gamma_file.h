/*
 * Turns a GammaJkRecord into the text lines of an old partial-factor file, so that a reader can be
 * fed a layout it must still accept. A tag line comes first; after it a value is known only by its
 * line and column, so the order of the pushes is the file format. Arrays are cut to their first
 * two or three columns, and single factors get a line to themselves. Nothing is written to disk
 * here.
 */
#pragma once
// Partial-factor file lines written by the tests themselves, independent of the writer.

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "main/catalogues/gamma.h"

namespace kpz::test {

// Numbers are printed with the stream's default six significant digits, so {1, 0.8, 1.05} gives
// "1,0.8,1.05", while a longer value would be rounded.
inline std::string row(std::initializer_list<double> values) {
  std::ostringstream out;
  bool first = true;
  for (double v : values) {
    if (!first) out << ',';
    out << v;
    first = false;
  }
  return out.str();
}

// The lines of a version-1 file holding the old columns of s (no traction,
// tie members three columns, every later array two).
inline std::vector<std::string> old_file_lines(const GammaJkRecord& s, const std::string& tag = "\"<1.00>\"") {
  std::vector<std::string> lines{tag};
  auto three = [](const FrontWallFactors& a) { return row({a[0], a[1], a[2]}); };
  auto two = [](const MemberFactors& a) { return row({a[0], a[1]}); };
  // Serves both embedment and stress, which share these members: seven lines of three columns and
  // one for kh. What only one of them has is pushed after the call.
  auto soil = [&](const auto& r) {
    for (auto* a : {&r.tan_phi, &r.cohesion, &r.effective_unit_weight, &r.wall_friction, &r.surcharge,
                    &r.residual_water, &r.other_forces})
      lines.push_back(three(*a));
    lines.push_back(row({r.kh}));
  };
  soil(s.embedment);
  lines.push_back(three(s.embedment.structural_analysis));
  soil(s.stress);
  lines.push_back(three(s.stress.yield_stress));
  lines.push_back(three(s.stress.structural_analysis));
  lines.push_back(row({s.tie_member.yield_stress[0], s.tie_member.yield_stress[1], s.tie_member.yield_stress[2]}));
  lines.push_back(row({s.tie_member.structural_analysis[0], s.tie_member.structural_analysis[1],
                       s.tie_member.structural_analysis[2]}));
  for (auto* a : {&s.wale.yield_stress, &s.wale.structural_analysis, &s.anchor_pile.lateral_resistance,
                  &s.anchor_pile.yield_stress, &s.anchor_pile.structural_analysis, &s.anchor_slab.active_pressure,
                  &s.anchor_slab.passive_pressure, &s.anchor_slab.tie_reaction, &s.anchor_slab.structural_analysis,
                  &s.coupled_piles.superstructure_weight, &s.coupled_piles.soil_on_superstructure,
                  &s.coupled_piles.surcharge})
    lines.push_back(two(*a));
  lines.push_back(row({s.coupled_piles.kh}));
  for (auto* a : {&s.coupled_piles.lateral_subgrade, &s.coupled_piles.yield_stress,
                  &s.coupled_piles.structural_analysis, &s.coupled_bearing.cohesion, &s.coupled_bearing.n_value,
                  &s.coupled_bearing.pullout_resistance, &s.coupled_bearing.pushin_resistance[0],
                  &s.coupled_bearing.pushin_resistance[1], &s.coupled_bearing.structural_analysis})
    lines.push_back(two(*a));
  lines.push_back(row({s.coupled_bearing.nsf_skin}));
  lines.push_back(row({s.coupled_bearing.nsf_tip}));
  lines.push_back(row({s.coupled_bearing.nsf_compression}));
  // 47 lines in all, the tag included.
  return lines;
}

}  // namespace kpz::test
