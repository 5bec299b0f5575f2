#pragma once
// The anchor sheet pile and vertical pile branch (anchorage type 0) by Chang's
// method or the PHRI method: flags and preset protrusion, the first run of the
// method, the protrusion search or the actual-protrusion iteration once the
// distances are known, and at the end the pile's levels, HNEIR, KH_HFSDT.DAT and
// the method's blocks.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engines/anchorage/chang.h"
#include "engines/anchorage/distance.h"
#include "engines/anchorage/driver.h"
#include "engines/anchorage/phri.h"

namespace kpz::hke {

struct AnchorPileRun {
  ChangSetup setup;
  // Chang's record; with the PHRI method a copy of its record's Chang part after
  // every run, so the distance step reads lm1 and the protrusions from one place.
  ChangRecord record;
  std::shared_ptr<PhriState> phri;  // the PHRI method only
  std::array<MomentDiagram, 3> diagrams{};
  bool per_unit_width = false;
  std::size_t width_line_at = 0;      // where the pile width line starts in HIKAE.ECJ
};

// Flags, preset protrusion and the first run of the method (mode 0); writes the
// pile width line of HIKAE.ECJ, rewritten with the adopted row's width at the end.
void run_anchor_pile_branch(HikaeRun& run);

// The method (Chang's or PHRI) once more over the run-wide protrusions; ends the
// run when the last row is too corroded. True when a row passed its checks.
bool run_anchor_pile_method(HikaeRun& run, int mode);

// The PHRI lateral resistance constant k of the run: given, or from N by the
// formula of the ground type; ends the run on another "$kh計算SW" or a k of 0.
double phri_lateral_constant(const HkeConditions& c);

// S_k: the depth below the tie level where the pile's passive plane starts,
// lm1/3 (less the protrusion with "$仮想突出長フラグ"); ends the run when a
// given protrusion does not fit.
double anchor_side_depth(const HkeConditions& c, const ChangRecord& r, const std::array<double, 3>& plane_start,
                         int k);

// One case's layer sets and distance record, as the distance step holds them.
struct PileDistanceCase {
  const DistanceLayers* layers = nullptr;
  AnchorDistanceRecord* record = nullptr;
};

// The distance of case k with the passive plane starting at S: the fixed-tie
// iteration with "$控え工位置設定フラグ", else the plain distance.
double anchor_pile_distance(HikaeRun& run, PileDistanceCase& dc, int k, double s, int exact, bool fixed_tie);

// The protrusion search (a given distance and no protrusion) or the actual
// protrusion above a ground below the tie level; both may change the distances.
void adjust_anchor_pile_protrusion(HikaeRun& run, std::array<PileDistanceCase, 3>& cases, ByCase& distance);

// Top and toe level, HNEIR, KH_HFSDT.DAT and the Chang block of HIKAE.SIK and
// HIKAE.ECJ, once the design distance is known.
void write_anchor_pile_results(HikaeRun& run, double design_distance);

// The protrusions the search tries from s over the range w: s, s + 0.1, ... and s + w.
std::vector<double> protrusion_trials(double s, double w);

// The search of one case: the first trial whose distance is within target, then
// (when that was not the first trial) a bisection that stops within 0.0005 m of
// it. distance_at runs the method and the distance at a protrusion. Returns
// false when no trial fits; h receives the protrusion.
bool search_case_protrusion(double s, double w, double target, const std::function<double(double)>& distance_at,
                            double& h);

// The PHRI search's start value: 0 when the distance without protrusion is
// within target, else the first protrusion from 0.001 m up in steps of 0.001 m
// whose standard curves can be read (distance_at gives nothing when they cannot);
// a box tells when that one already fits. Ends the run after 100 passes.
double phri_start_protrusion(double target, const std::function<std::optional<double>(double)>& distance_at);

// After the search the distances are computed again with rounded angles and runs,
// which can put a case a few millimetres beyond the given distance: raises each
// such case's protrusion by 0.001 m at a time (at most 100 steps) until every
// printed distance fits. distances_at gives the distances at the protrusions, or
// nothing when the adopted row no longer serves there. Returns the protrusions
// found, or nothing when none fit within the steps.
std::optional<ByCase> raise_protrusions_to_fit(const ByCase& protrusion, const ByCase& distance,
                                               const std::array<bool, 3>& cases, double target,
                                               const std::function<std::optional<ByCase>(const ByCase&)>& distances_at);

// The actual-protrusion iteration of one case: from p, at most 50 passes of
// next(p) until the change is below 0.005 m. Ends the run after 50 passes.
double iterate_actual_protrusion(double p, const std::function<double(double)>& next);

}  // namespace kpz::hke
