/*
 * Lays out the HIKAE.SIK and HIKAE.ECJ headers and the blocks for ties, wales, soil layers, slab
 * and tie length, one call per file line. Each layout is a template over IO, so one list of fields
 * both writes a record and reads it back, and the order of the calls is the file format itself.
 * The write functions run a layout on a fresh LayoutWriter and return the bytes. The read
 * functions run it on the caller's LayoutReader, which keeps its place in the file, so blocks must
 * be read in the order they were written.
 */
#include "engines/kit/handover/hikae_files.h"

namespace kpz::kit::handover::hikae {
namespace {

// For a triple that has a line to itself; where the three cases share a line with other fields,
// the layouts name the elements one by one.
template <class IO>
void three(IO& io, Three& v) {
  io.line(v[0], v[1], v[2]);
}

// A count, then that many one-number lines.
template <class IO>
void counted_numbers(IO& io, std::vector<int>& values) {
  // The size matters when writing. A reader overwrites count with the number in the file, so what
  // the vector held before does not count.
  int count = static_cast<int>(values.size());
  io.line(count);
  // Must stand between the count and the loop: a reader gets its rows here, and the loop then runs
  // over them. For a writer both calls change nothing. A count of 12000 in a file gives 10000 rows
  // and sets over_room(); a count of -3 gives no rows and sets it too.
  io.resize(values, io.room(count, kMaxRows));
  for (int& value : values) io.line(value);
}

// Twenty lines without a title or a count. A reader finds a value by its position alone, so a
// field added, dropped or moved here shifts what the reading program gets.
template <class IO>
void sik_header_layout(IO& io, SikHeader& h) {
  io.line(h.calc_mode, h.rounding, h.situations, h.traction_flag, h.traction_anchorage_flag, h.given_pressure_flag,
          h.anchorage_type, h.corrosion_switch, h.tie_kind, h.tie_material, h.apparent_seismic_switch,
          h.short_pile_flag);
  io.line(h.seismic_clay_formula, h.constant_two, h.rwl_seismic_treatment, h.persistent_clay_method,
          h.negative_root_method, h.seismic_passive_angle_method, h.seismic_clay_compare_upper,
          h.seismic_clay_compare_lower);
  io.line(h.anchor_pile_method, h.n_value, h.embedment_factor);
  io.line(h.tie_level, h.tie_angle_section);
  io.line(h.preset_failure_angle[0], h.preset_failure_angle[1], h.preset_failure_angle[2], h.preset_failure_angle[3]);
  // The five constants have no field in SikHeader. A writer prints them as they stand, a reader
  // takes the five tokens and drops them.
  io.line(h.residual_water_level, h.design_seismic, h.apparent_seismic, h.consolidation_coefficient, Fixed{"0.000000"},
          Fixed{"0.000000"}, Fixed{"0.000000"}, Fixed{"0.000000"}, Fixed{"0.000000"});
  io.line(h.displacement_switch, h.allowable_displacement[0], h.allowable_displacement[1],
          h.allowable_displacement[2]);
  io.line(h.superstructure_top, h.length_from_anchorage_top, h.anchorage_position_flag, h.anchor_pile_tie_level,
          h.coupled_tie_level);
  io.line(h.road_loading_width, h.road_alpha_persistent, h.road_alpha_seismic);
  io.line(h.k_reduction_switch);
  io.line(h.design_code, h.installation_method, h.coupled_pile_kind_plus_one, h.max_friction_rule);
  io.line(h.seismic_decimals);
  io.line(h.ground_below_tie);
  io.line(h.tractive_force, h.sharing_ties);
  three(io, h.joint_reduction);
  io.line(h.corrosion_allowance[0], h.corrosion_allowance[1], h.corrosion_allowance[2], h.corrosion_allowance[3]);
  io.line(h.protrusion_flag);
  // Grouped by quantity and then by case: three cohesions, then three n values, not pairs for each
  // case. The next line follows the same rule with three groups of three.
  io.line(h.bearing_cohesion[0], h.bearing_cohesion[1], h.bearing_cohesion[2], h.bearing_n[0], h.bearing_n[1],
          h.bearing_n[2]);
  io.line(h.bearing_pull[0], h.bearing_pull[1], h.bearing_pull[2], h.bearing_push_end[0], h.bearing_push_end[1],
          h.bearing_push_end[2], h.bearing_push_friction[0], h.bearing_push_friction[1], h.bearing_push_friction[2]);
  three(io, h.bearing_analysis);
}

template <class IO>
void ecj_header_layout(IO& io, EcjHeader& h) {
  io.line(h.anchorage_type, h.short_pile_flag, h.burden_width_flag, h.burden_width, h.burden_width_piles,
          h.anchor_pile_form, h.u_pile_variety, h.tie_kind, h.tie_material);
  counted_numbers(io, h.chosen_piles);
  counted_numbers(io, h.chosen_added_piles);
  // The same steps as counted_numbers, written out because a row has several columns.
  int pipes = static_cast<int>(h.pipes.size());
  io.line(pipes);
  io.resize(h.pipes, io.room(pipes, kMaxRows));
  for (PipeSectionLine& p : h.pipes)
    io.line(p.outer_diameter, p.thickness, p.constant, p.inertia, p.modulus, Fixed{"0.000000"});
  int sections = static_cast<int>(h.h_sections.size());
  io.line(sections);
  io.resize(h.h_sections, io.room(sections, kMaxRows));
  for (HSectionLine& s : h.h_sections) io.line(s.h, s.b, s.t1, s.t2, s.inertia, s.modulus, Fixed{"0.000000"});
  // One field fills both columns. On reading, the second token overwrites the first, so "0.800000
  // 0.900000" leaves 0.9.
  io.line(h.added_pile_reduction, h.added_pile_reduction);
  io.line(h.tie_selection_count);
  // The count here is a field of its own, since -1 carries a meaning that a vector size cannot. It
  // is turned into 0 before room() sees it, because room() reports a negative count as an overrun;
  // -1 therefore gives no rows and leaves over_room() as it was.
  io.resize(h.tie_selection, io.room(h.tie_selection_count < 0 ? 0 : h.tie_selection_count, kMaxRows));
  for (int& value : h.tie_selection) io.line(value);
  io.line(h.tie_service_life, h.tie_corrosion_rate);
  three(io, h.tie_analysis_factor);
  three(io, h.tie_yield_factor);
  // One line for each case, holding the small-diameter and then the large-diameter value, although
  // the record keeps them as two separate triples.
  for (int k = 0; k < 3; ++k) io.line(h.rod_yield_small[k], h.rod_yield_large[k]);
  io.line(h.ground_effective_width, h.anchorage_effective_width, h.reduction_i, h.reduction_z);
}

template <class IO>
void tie_rod_layout(IO& io, TieRodBlock& r) {
  io.line(r.situations, r.traction_flag, r.service_life, r.corrosion_rate, r.corrosion_loss);
  io.line(r.reaction[0], r.reaction[1], r.reaction[2], r.burden_width);
  io.line(r.angle_section, r.angle_plan, r.tractive_force, r.sharing_ties);
  // Pointers, not copies, so that a reader fills the record's own arrays. The order of this list
  // is the order of the five lines.
  for (Three* values : {&r.tie_force, &r.analysis_factor, &r.yield_factor, &r.yield_stress, &r.design_yield})
    three(io, *values);
  io.line(r.required_diameter[0], r.required_diameter[1], r.required_diameter[2], r.diameter, r.area, r.stress[0],
          r.stress[1], r.stress[2]);
}

template <class IO>
void other_tie_layout(IO& io, OtherTieBlock& r) {
  io.line(r.situations, r.traction_flag, r.reaction[0], r.reaction[1], r.reaction[2], r.burden_width);
  io.line(r.angle_section, r.angle_plan, r.tractive_force, r.sharing_ties, r.tie_force[0], r.tie_force[1],
          r.tie_force[2]);
  // Each Gap adds a second blank, so the line reads "reserved  r0  r1  r2  name" with two blanks
  // between fields. Reading does not depend on it. The name comes last because Tail takes the rest
  // of the line, blanks inside the name included.
  io.line(r.reserved, Gap{}, r.design_resistance[0], Gap{}, r.design_resistance[1], Gap{}, r.design_resistance[2],
          Gap{}, Tail{r.name});
  io.line(r.capacity, r.allowable);
  for (Three* values : {&r.yield_factor, &r.analysis_factor, &r.design_tension}) three(io, *values);
}

template <class IO>
void wale_layout(IO& io, WaleBlock& r) {
  io.line(r.situations, r.traction_flag, r.service_life, r.burden_width, r.corrosion_rate, r.corrosion_loss);
  io.line(r.tractive_force, r.sharing_ties, r.tie_force[0], r.tie_force[1], r.tie_force[2]);
  io.line(r.moment[0], r.moment[1], r.moment[2], r.governing_moment);
  io.line(r.design_yield[0], r.design_yield[1], r.design_yield[2], r.governing_yield);
  three(io, r.yield_stress);
  three(io, r.yield_factor);
  io.line(r.analysis_factor[0], r.analysis_factor[1], r.analysis_factor[2], r.governing_factor);
  io.line(r.h, r.b, r.t1, r.t2, r.modulus, r.modulus_used, r.stress[0], r.stress[1], r.stress[2]);
  io.line(r.divisor, r.present);
  io.line(r.user);
  // text() takes the next line whole and does not skip "$" lines, unlike line(). An empty name
  // still writes its empty line, which the reader needs to stay in step.
  io.text(r.name);
}

template <class IO>
void decided_length_layout(IO& io, DecidedTieLength& r) {
  io.line(r.distance[0], r.distance[1], r.distance[2], r.decided, r.design);
}

// Text for the layer block columns that have no field in LayerBlockLayer.
constexpr const char* kFill = "-9999.9";

// One head line and then eight lines for each layer, so three layers make 25 data lines after the
// title.
template <class IO>
void layer_block_layout(IO& io, LayerBlock& b) {
  int count = static_cast<int>(b.layers.size());
  // The second index stands before the first in the file.
  io.line(count, b.second_index, b.first_index, b.wall_friction, b.ground_slope);
  io.resize(b.layers, io.room(count, kMaxRows));
  for (LayerBlockLayer& l : b.layers) {
    io.line(l.soil_kind, l.seismic_top, l.seismic_bottom, l.top_level, l.bottom_level);
    // The surcharge fills two columns here and in the seismic block; the later one is kept on
    // reading.
    io.line(l.thickness, l.surcharge, l.surcharge);
    io.line(l.overburden_top, l.overburden_bottom, l.unit_weight_saturated, l.unit_weight_wet, l.unit_weight_submerged,
            l.unit_weight_used);
    io.line(l.friction_angle, l.wall_inclination, l.cohesion, l.cohesion_gradient, l.cohesion_top, l.cohesion_bottom);
    io.line(l.coefficient_top, l.coefficient_bottom, l.seismic_angle_top, l.seismic_angle_bottom, l.first_term_top,
            l.first_term_bottom);
    io.line(l.second_term_top, l.second_term_bottom, l.intensity_top, l.intensity_bottom, Fixed{kFill}, Fixed{kFill},
            l.failure_angle_top, l.failure_angle_bottom);
    // Holds constants alone, but a reader still needs the call: line() is what moves it to the
    // next file line. Without it, the following calls would read one line too early.
    io.line(Fixed{kFill}, Fixed{kFill}, Fixed{kFill}, Fixed{kFill}, Fixed{kFill}, Fixed{kFill}, Fixed{kFill},
            Fixed{kFill});
    io.line(Fixed{"-999"}, Fixed{kFill});
  }
}

// One head line and five lines for each layer, so two layers make 11 data lines.
template <class IO>
void seismic_block_layout(IO& io, SeismicBlock& b) {
  int count = static_cast<int>(b.layers.size());
  io.line(count, b.layer_index);
  io.resize(b.layers, io.room(count, kMaxRows));
  for (SeismicBlockLayer& l : b.layers) {
    io.line(l.seismic_top, l.seismic_bottom, l.top_level, l.bottom_level);
    io.line(l.thickness, l.surcharge, l.surcharge, l.water_top, l.water_bottom);
    io.line(l.overburden_top, l.overburden_bottom, l.unit_weight_saturated, l.unit_weight_used);
    io.line(l.seismic_angle_top, l.seismic_angle_bottom);
    io.line(l.weight_above, l.saturated_sum, l.used_sum);
  }
}

template <class IO>
void slab_force_layout(IO& io, SlabForceBlock& b) {
  int count = static_cast<int>(b.layers.size());
  io.line(count);
  // This summary line stands between the layer count and the layer rows, so the count has to be
  // kept until the resize below it.
  io.line(b.first_soil_kind, b.reduced_resistance[0], b.reduced_resistance[1], b.reduction_depth, b.reduction_force,
          b.reduced);
  io.resize(b.layers, io.room(count, kMaxRows));
  for (SlabForceLayer& l : b.layers) io.line(l.top, l.bottom, l.intensity_top, l.intensity_bottom);
  int parts = static_cast<int>(b.parts.size());
  // The second table has its count on the same line as the total of the block.
  io.line(parts, b.total);
  io.resize(b.parts, io.room(parts, kMaxRows));
  for (SlabForcePart& p : b.parts) io.line(p.rectangle, p.width, p.height, p.resultant);
}

template <class IO>
void slab_safety_layout(IO& io, SlabSafetyBlock& b) {
  io.line(b.top_level, b.bottom_level, b.tie_level);
  // No count is written: the array has three cases, each with four lines, which with the level
  // line makes 13 data lines before the short pile part.
  for (SlabSafetyCase& c : b.cases) {
    io.line(c.active, c.passive, c.tie);
    io.line(c.active_factor, c.passive_factor, c.tie_factor);
    io.line(c.active_design, c.passive_design, c.tie_design);
    io.line(c.analysis_factor, c.resistance_ratio, c.required_safety, c.design_action);
  }
  // Writes a "$" line in the middle of the block. For a reader this call does nothing, so the line
  // is still waiting when the code below starts.
  io.title(kShortPileComment);
  // "%s %f %f": the name may be empty, so the two numbers are taken from the end.
  std::string line;
  // The two sides need different code, as line() splits a line from the left and the name may hold
  // blanks or be empty. An empty name gives " 1.500000 2.500000", with the separating blank in
  // front.
  if constexpr (IO::kWriting) {
    line = b.short_pile_section + " " + c_format("%f %f", b.short_pile_values[0], b.short_pile_values[1]);
    io.text(line);
  } else {
    // text() hands over "$" lines as well, so they are passed over here. At the end of the file
    // text() clears the line and sets ended(), which stops the loop.
    do io.text(line);  // past the comment line
    while (!line.empty() && line[0] == '$' && !io.ended());
    // Filled from the right, so words[0] is the last word. "H 300 1.5 2.5" gives "2.5", then
    // "1.5", and leaves "H 300" as the name.
    std::string words[2];
    int found = 0;
    std::size_t end = line.size();
    while (found < 2) {
      while (end > 0 && line[end - 1] == ' ') --end;
      // With end at 0, end - 1 would wrap to the largest size_t and rfind would search the whole
      // line again.
      const std::size_t start = line.rfind(' ', end == 0 ? 0 : end - 1);
      const std::size_t from = start == std::string::npos ? 0 : start + 1;
      words[found++] = line.substr(from, end - from);
      end = from;
    }
    // The words were found back to front, so the first one found is the second value.
    b.short_pile_values[1] = token_to_double(words[0]);
    b.short_pile_values[0] = token_to_double(words[1]);
    while (end > 0 && line[end - 1] == ' ') --end;
    // What is left of the two numbers is the name; its trailing blanks are cut, blanks inside it
    // stay.
    b.short_pile_section = line.substr(0, end);
  }
}

template <class IO>
void distance_layout(IO& io, DistanceBlock& b) {
  int count = static_cast<int>(b.segments.size());
  // The number of rows comes from segments; active_segments is carried as a plain number and does
  // not steer the loop.
  io.line(count, b.reserved, b.active_segments);
  io.line(b.active_runs, b.passive_runs, b.distance, b.active_start_level, b.passive_start_depth);
  io.resize(b.segments, io.room(count, kMaxRows));
  for (DistanceSegment& s : b.segments) io.line(s.lower_level, s.height, s.angle, s.run);
  io.line(b.backfill_switch, b.backfill_top_level, b.backfill_top_x, b.backfill_bottom_level, b.backfill_bottom_x,
          b.backfill_face_angle);
  io.line(b.slab_top_level, b.slab_bottom_level, b.anchorage_tie_level, b.reduced, b.slab_intersection_depth,
          b.slab_intersection_x);
  io.line(b.anchorage_passive_start_depth);
}

// write_with preceded by a title line, for the blocks that carry one.
template <class Record, class Layout>
std::string titled(const char* title, const Record& record, Layout layout) {
  LayoutWriter io;
  io.title(title);
  // The layouts take a non-const record because a reader fills it. The cast holds as long as a
  // layout assigns to the record only on its reading side; an assignment outside it would change
  // the caller's const object.
  layout(io, const_cast<Record&>(record));
  return io.take();
}

}  // namespace

std::string write_sik_header(const SikHeader& h) {
  // A function template cannot be passed as an argument by itself, so a generic lambda wraps the
  // layout and lets the type of io pick the instance.
  return write_with(h, [](auto& io, SikHeader& r) { sik_header_layout(io, r); });
}
std::string write_ecj_header(const EcjHeader& h) {
  return write_with(h, [](auto& io, EcjHeader& r) { ecj_header_layout(io, r); });
}
std::string write_tie_rod_block(const TieRodBlock& b, const char* title) {
  return titled(title, b, [](auto& io, TieRodBlock& r) { tie_rod_layout(io, r); });
}
std::string write_other_tie_block(const OtherTieBlock& b, const char* title) {
  return titled(title, b, [](auto& io, OtherTieBlock& r) { other_tie_layout(io, r); });
}
std::string write_wale_block(const WaleBlock& b, const char* title) {
  return titled(title, b, [](auto& io, WaleBlock& r) { wale_layout(io, r); });
}
std::string write_decided_tie_length(const DecidedTieLength& b, const char* title) {
  return titled(title, b, [](auto& io, DecidedTieLength& r) { decided_length_layout(io, r); });
}

std::string write_layer_block(const LayerBlock& b, const char* title) {
  return titled(title, b, [](auto& io, LayerBlock& r) { layer_block_layout(io, r); });
}
std::string write_seismic_block(const SeismicBlock& b, const char* title) {
  return titled(title, b, [](auto& io, SeismicBlock& r) { seismic_block_layout(io, r); });
}
std::string write_slab_force_block(const SlabForceBlock& b, const char* title) {
  return titled(title, b, [](auto& io, SlabForceBlock& r) { slab_force_layout(io, r); });
}
std::string write_slab_safety_block(const SlabSafetyBlock& b, const char* title) {
  return titled(title, b, [](auto& io, SlabSafetyBlock& r) { slab_safety_layout(io, r); });
}
std::string write_distance_block(const DistanceBlock& b, const char* title) {
  return titled(title, b, [](auto& io, DistanceBlock& r) { distance_layout(io, r); });
}
// The readers take no title and compare none: a block read with the wrong function is simply taken
// by position. They return nothing, so the caller asks io.ended() and io.over_room() afterwards.
void read_layer_block(LayoutReader& io, LayerBlock& b) { layer_block_layout(io, b); }
void read_seismic_block(LayoutReader& io, SeismicBlock& b) { seismic_block_layout(io, b); }
void read_slab_force_block(LayoutReader& io, SlabForceBlock& b) { slab_force_layout(io, b); }
void read_slab_safety_block(LayoutReader& io, SlabSafetyBlock& b) { slab_safety_layout(io, b); }
void read_distance_block(LayoutReader& io, DistanceBlock& b) { distance_layout(io, b); }

void read_sik_header(LayoutReader& io, SikHeader& h) { sik_header_layout(io, h); }
void read_ecj_header(LayoutReader& io, EcjHeader& h) { ecj_header_layout(io, h); }
void read_tie_rod_block(LayoutReader& io, TieRodBlock& b) { tie_rod_layout(io, b); }
void read_other_tie_block(LayoutReader& io, OtherTieBlock& b) { other_tie_layout(io, b); }
void read_wale_block(LayoutReader& io, WaleBlock& b) { wale_layout(io, b); }
void read_decided_tie_length(LayoutReader& io, DecidedTieLength& b) { decided_length_layout(io, b); }

}  // namespace kpz::kit::handover::hikae
