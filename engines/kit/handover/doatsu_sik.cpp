/*
 * Converts the earth-pressure report data to text and back. One layout template per record serves
 * both directions: the IO type decides whether a field is written or filled, so a change to a
 * layout changes writer and reader together. The file stores no block keys, so the reader derives
 * the sequence from the header and the embedment method, prepares the matching variant alternative
 * and then runs the block layout. Counts come before the rows they govern, and fixed arrays are
 * kept within their limits.
 */
#include "engines/kit/handover/doatsu_sik.h"

#include <algorithm>

namespace kpz::kit::handover {
namespace {

const char* bracket(int situation) { return situation == 0 ? "[常  時]" : "[地震時]"; }

template <class IO>
void header_layout(IO& io, DoatsuSikHeader& h) {
  // Field order here is the file format. The reader needs situations and traction_flag from this
  // header before it can tell which blocks follow.
  io.line(h.calc_mode, h.rounding, h.situations, h.arbitrary_input, h.apparent_kh_mode, h.clay_seismic_formula,
          h.clay_seismic_method, h.rwl_kh_treatment, h.lwl_kh_treatment, h.persistent_clay_method,
          h.negative_root_method, h.passive_angle_method, h.clay_compare_upper, h.clay_compare_lower);
  io.line(h.wall_friction_active[0], h.wall_friction_passive[0], h.wall_friction_active[1], h.wall_friction_passive[1],
          h.design_kh, h.apparent_kh, h.consolidation_ratio, h.seabed_slope, h.seabed_level[0], h.seabed_level[1],
          h.seabed_level_minus_10[0], h.seabed_level_minus_10[1]);
  io.line(h.water_unit_weight, h.crown_level, h.superstructure_top, h.lwl, h.residual_water_level,
          h.residual_water_pressure, h.clay_angle_active_seismic);
  io.line(h.kh_digits);
  io.line(h.method_flag);
  io.line(h.traction_flag);
}

template <class IO>
void partial_factor_layout(IO& io, PartialFactorSet& f) {
  io.line(f.phi_factor, f.cohesion_factor, f.gamma_factor, f.wall_friction_factor[0], f.wall_friction_factor[1]);
  io.line(f.surcharge_factor[0], f.surcharge_factor[1], f.residual_water_factor, f.seismic_factor,
          f.external_force_factor);
  io.line(f.differs);
}

template <class IO>
void design_value_layout(IO& io, DesignValueSet& v) {
  for (DesignValueSide& s : v.sides) {
    io.line(s.layer_count, s.surcharge_count, s.wall_friction_k, s.wall_friction_d, s.first_layer);
    // Only a count taken from the file is cut to the arrays' room here; a writer's count is left
    // as the caller set it.
    if constexpr (!IO::kWriting) {
      s.layer_count = io.room(s.layer_count, kMaxSoilLayers);
      s.surcharge_count = io.room(s.surcharge_count, kMaxSoilLayers);
    }
    // The clamp keeps the index inside the fixed arrays in both directions, and turns a negative
    // count into no rows.
    for (int i = 0; i < std::clamp(s.layer_count, 0, kMaxSoilLayers); ++i) {
      io.line(s.top_level[i], s.bottom_level[i], s.soil_type[i]);
      io.line(s.gamma_k[i][0], s.gamma_k[i][1], s.gamma_k[i][2]);
      io.line(s.gamma_d[i][0], s.gamma_d[i][1], s.gamma_d[i][2]);
      io.line(s.friction_angle_k[i], s.tan_friction_d[i], s.friction_angle_d[i]);
      io.line(s.cohesion_k[i][0], s.cohesion_k[i][1], s.cohesion_d[i][0], s.cohesion_d[i][1]);
    }
    for (int p = 0; p < std::clamp(s.surcharge_count, 0, kMaxSoilLayers); ++p)
      io.line(s.surcharge_k[p][0], s.surcharge_k[p][1], s.surcharge_d[p][0], s.surcharge_d[p][1]);
    // This line belongs to the loop over the sides, so it occurs twice in a record, once after the
    // rows of either side. On reading, the second occurrence overwrites the first.
    io.line(v.residual_water_level_k, v.residual_water_level_d, v.seismic_coefficient_k, v.seismic_coefficient_d);
  }
}

template <class IO>
void apparent_seismic_layout(IO& io, ApparentSeismicData& d) {
  io.title(d.side == 0 ? "$ 見かけの震度[主働側]" : "$ 見かけの震度[受働側]");
  io.line(d.side, d.layer_count, d.first_layer, d.water_layer, d.water_level_rule, d.clay_rule, d.crown_rule);
  // The count must be cut before the row loop, and the stored value is the cut one, so later users
  // of the record index within its arrays.
  if constexpr (!IO::kWriting) d.layer_count = io.room(d.layer_count, kMaxSoilLayers);
  io.line(d.kh, d.given_apparent_kh, d.method, d.half_units, d.seabed_level, d.water_unit_weight, d.kh_digits);
  for (int i = 0; i < std::clamp(d.layer_count, 0, kMaxSoilLayers); ++i) {
    io.line(d.soil_type[i], d.top_level[i], d.bottom_level[i], d.thickness[i], d.band_height[i], d.sat_unit_weight[i],
            d.load_unit_weight[i]);
    io.line(d.overburden[i][0], d.overburden[i][1], d.overburden_dl[i][0], d.overburden_dl[i][1], d.surcharge[i][0],
            d.surcharge[i][1], d.water_depth[i][0], d.water_depth[i][1], d.water_depth_dl[i][0],
            d.water_depth_dl[i][1]);
    io.line(d.weight_above_water[i], d.sat_weight_to_top[i], d.sub_weight_to_top[i]);
    io.line(d.apparent_kh[i][0], d.apparent_kh[i][1], d.kh_kind[i][0], d.kh_kind[i][1], d.composite_angle[i][0],
            d.composite_angle[i][1]);
    io.line(d.apparent_kh_dl[i][0], d.apparent_kh_dl[i][1], d.composite_angle_dl[i][0], d.composite_angle_dl[i][1],
            d.sat_weight_dl[i], d.sub_weight_dl[i]);
  }
}

template <class IO>
void earth_pressure_layout(IO& io, EarthPressureSide& side, bool passive) {
  // When writing, the count is the number of layers held. When reading, it is replaced by the
  // value in the line below, and the vector is then sized from it before the rows are filled.
  int count = static_cast<int>(side.layers.size());
  io.line(count, side.first_index, side.second_index, side.wall_friction, side.slope);
  io.resize(side.layers, count);
  // Stands in the columns for which the passive side, or either side in some places, has no value,
  // so that the number of values in a line stays the same.
  const Fixed none{"-9999.9"};
  for (EarthPressureLayer& a : side.layers) {
    io.line(a.soil_type, a.apparent_kh[0], a.apparent_kh[1], a.top_level, a.bottom_level);
    io.line(a.thickness, a.surcharge[0], a.surcharge[1]);
    io.line(a.overburden[0], a.overburden[1], a.saturated_unit_weight, none, none, a.layer_unit_weight);
    io.line(a.friction_angle, a.wall_angle, none, none, a.cohesion[0], a.cohesion[1]);
    // Both branches handle four lines of 6, 8, 8 and 2 values. With the four common lines above, a
    // layer takes eight lines on either side, so a column added to one branch needs its
    // counterpart in the other.
    if (!passive) {
      io.line(a.coefficient[0], a.coefficient[1], a.seismic_angle[0], a.seismic_angle[1], a.term1[0], a.term1[1]);
      io.line(a.term2[0], a.term2[1], a.intensity[0], a.intensity[1], a.residual_water_pressure[0],
              a.residual_water_pressure[1], a.failure_angle[0], a.failure_angle[1]);
      io.line(a.overburden_dl[0], a.overburden_dl[1], a.cohesion_dl[0], a.cohesion_dl[1], a.dl_term1[0], a.dl_term1[1],
              a.dl_term2[0], a.dl_term2[1]);
      io.line(a.clay_zero_flag, a.clay_zero_level);
    } else {
      io.line(a.coefficient[0], a.coefficient[1], a.seismic_angle[0], a.seismic_angle[1], none, none);
      io.line(none, none, a.intensity[0], a.intensity[1], none, none, a.failure_angle[0], a.failure_angle[1]);
      io.line(none, none, none, none, none, none, none, none);
      io.line(Fixed{"-999"}, none);
    }
  }
}

// The key and the variant must agree before this is called: std::get throws
// std::bad_variant_access when data holds another alternative than key.kind selects. Readers
// ensure this with set_kind; a writer's caller must fill the matching type.
template <class IO>
void block_layout(IO& io, SikBlock& b) {
  const int s = b.key.situation;
  io.title(case_label(b.embedment_method, b.key.case_index));
  switch (b.key.kind) {
    case SikBlockKind::Dganma: {
      auto& d = std::get<DganmaBlock>(b.data);
      io.title(std::string("$ 部分係数データ") + bracket(s));
      partial_factor_layout(io, d.factors);
      design_value_layout(io, d.values);
      break;
    }
    case SikBlockKind::Shindo: {
      auto& d = std::get<ShindoBlock>(b.data);
      apparent_seismic_layout(io, d.active);
      apparent_seismic_layout(io, d.passive);
      break;
    }
    case SikBlockKind::Doatsu: {
      auto& d = std::get<DoatsuBlock>(b.data);
      io.title(std::string("$ 土圧データ") + bracket(s) + "[主働側]");
      earth_pressure_layout(io, d.active, false);
      io.title(std::string("$ 土圧データ") + bracket(s) + "[受働側]");
      earth_pressure_layout(io, d.passive, true);
      break;
    }
    case SikBlockKind::Dosui: {
      auto& d = std::get<DosuiBlock>(b.data);
      io.title("$ 動水圧データ");
      int count = static_cast<int>(d.depth.size());
      io.line(count, d.step, d.start_level);
      // The cut comes before both resizes, so depth and intensity get the same length; the row
      // loop relies on that, because it indexes intensity by the size of depth.
      if constexpr (!IO::kWriting) count = io.room(count, kMaxHydrodynamicPoints);
      io.resize(d.depth, count);
      io.resize(d.intensity, count);
      for (std::size_t i = 0; i < d.depth.size(); ++i) io.line(d.depth[i], d.intensity[i]);
      break;
    }
    case SikBlockKind::Kajyu: {
      auto& d = std::get<KajyuBlock>(b.data);
      io.title(std::string("$ 荷重データ") + bracket(s) + "[主働側]");
      int count = static_cast<int>(d.active.size());
      io.line(count);
      io.resize(d.active, count);
      for (ActiveLoadSegment& a : d.active)
        io.line(a.top_level, a.bottom_level, a.earth_pressure[0], a.earth_pressure[1], a.residual_water[0],
                a.residual_water[1], a.hydrodynamic[0], a.hydrodynamic[1]);
      io.title(std::string("$ 荷重データ") + bracket(s) + "[受働側]");
      // The count variable is reused, so it has to be set again from the passive list; otherwise
      // the active count would be written here.
      count = static_cast<int>(d.passive.size());
      io.line(count);
      io.resize(d.passive, count);
      const Fixed none{"-9999.9"};
      // A passive row has four values of its own and four fillers, matching the eight columns of
      // an active row.
      for (Segment& p : d.passive) io.line(p.top_level, p.bottom_level, p.top, p.bottom, none, none, none, none);
      break;
    }
    case SikBlockKind::Etc: {
      auto& d = std::get<EtcBlock>(b.data);
      io.title(std::string("$ その他外力データ") + bracket(s));
      int count = static_cast<int>(d.forces.size());
      io.line(count);
      if constexpr (!IO::kWriting) count = io.room(count, kMaxExternalForces);
      io.resize(d.forces, count);
      for (GairyokForce& f : d.forces) {
        io.line(f.level, f.arm, f.force, f.design_force, f.moment);
        io.text(f.name);
      }
      // The totals line exists only when there is at least one force. The reader makes the same
      // decision from the list it has just resized; with a count of 0 it takes no further line and
      // both totals keep their initial 0.
      if (!d.forces.empty()) io.line(d.other_force, d.other_moment);
      break;
    }
  }
}

// Puts a fresh, default-valued alternative into data, chosen by key.kind. Whatever the block held
// before is destroyed, so a reused block carries no old rows into the next read.
void set_kind(SikBlock& b) {
  switch (b.key.kind) {
    case SikBlockKind::Dganma:
      b.data.emplace<DganmaBlock>();
      break;
    case SikBlockKind::Shindo:
      b.data.emplace<ShindoBlock>();
      break;
    case SikBlockKind::Doatsu:
      b.data.emplace<DoatsuBlock>();
      break;
    case SikBlockKind::Dosui:
      b.data.emplace<DosuiBlock>();
      break;
    case SikBlockKind::Kajyu:
      b.data.emplace<KajyuBlock>();
      break;
    case SikBlockKind::Etc:
      b.data.emplace<EtcBlock>();
      break;
  }
}

}  // namespace

std::string SikBlockKey::name() const {
  // Indexed by the numeric value of SikBlockKind, so the entries must stay in the order of the
  // enumerators.
  static const char* const prefixes[] = {"DGANMA", "SHINDO", "DOATSU", "DOSUI", "KAJYU", "ETC"};
  const char* prefix = prefixes[static_cast<int>(kind)];
  // The seismic-only blocks carry the case alone.
  if (kind == SikBlockKind::Shindo || kind == SikBlockKind::Dosui) return c_format("%s%1d", prefix, case_index);
  return c_format("%s%1d%1d", prefix, situation, case_index);
}

// Writer and reader must both follow this order, since a block in the file does not state its key.
// With two situations, traction_flag 1 and embedment method 6, cases 0 to 2 give 10 blocks each
// and case 3 gives 4, 34 in total. With one situation, traction_flag 0 and method 7, only cases 0
// and 2 remain, with 4 blocks each, 8 in total.
std::vector<SikBlockKey> sik_block_order(int situations, int traction_flag, int embedment_method) {
  using K = SikBlockKind;
  std::vector<SikBlockKey> order;
  for (int k = 0; k <= 3; ++k) {
    if (k == 3 && traction_flag != 1) continue;
    if (k == 1 && embedment_method == 7) continue;
    // Case 3 has persistent blocks only, even when both situations were computed.
    const bool seismic = situations == 2 && k != 3;
    order.push_back({K::Dganma, 0, k});
    order.push_back({K::Doatsu, 0, k});
    if (seismic) {
      order.push_back({K::Dganma, 1, k});
      order.push_back({K::Shindo, 1, k});
      order.push_back({K::Doatsu, 1, k});
      order.push_back({K::Dosui, 1, k});
    }
    order.push_back({K::Kajyu, 0, k});
    if (seismic) order.push_back({K::Kajyu, 1, k});
    order.push_back({K::Etc, 0, k});
    if (seismic) order.push_back({K::Etc, 1, k});
  }
  return order;
}

// Searches from the front and returns the first match. The pointer refers into blocks, so adding
// or removing blocks can invalidate it.
const SikBlock* DoatsuSikFile::find(SikBlockKind kind, int situation, int case_index) const {
  for (const SikBlock& b : blocks)
    if (b.key == SikBlockKey{kind, situation, case_index}) return &b;
  return nullptr;
}

std::string write_doatsu_sik_header(const DoatsuSikHeader& header) {
  return write_with(header, [](auto& io, DoatsuSikHeader& h) { header_layout(io, h); });
}

std::string write_sik_block(const SikBlock& block) {
  return write_with(block, [](auto& io, SikBlock& b) { block_layout(io, b); });
}

// Writes the blocks in the order they are stored, without sorting or checking them. The caller
// must have arranged them as sik_block_order gives them for the same header, or the reader will
// assign rows to the wrong blocks.
std::string write_doatsu_sik(const DoatsuSikFile& file) {
  std::string out = write_doatsu_sik_header(file.header);
  for (const SikBlock& b : file.blocks) out += write_sik_block(b);
  return out;
}

// The embedment method must be the one used for writing, because it is not among the header
// fields. A wrong value of 7, for example, would leave out case 1 and read its lines as those of
// case 2.
DoatsuSikFile read_doatsu_sik(LineReader& file, int embedment_method) {
  LayoutReader io(file);
  DoatsuSikFile result;
  header_layout(io, result.header);
  for (const SikBlockKey& key :
       sik_block_order(result.header.situations, result.header.traction_flag, embedment_method)) {
    SikBlock& b = result.blocks.emplace_back();
    // The key has to be set first: set_kind picks the alternative from it, and block_layout then
    // picks the rows and titles.
    b.key = key;
    b.embedment_method = embedment_method;
    set_kind(b);
    block_layout(io, b);
  }
  return result;
}

// The reader object lives only for this call, while the position in the file stays with the
// LineReader, so the next checked read goes on where this one stopped.
SikReadCheck read_doatsu_sik_header_checked(LineReader& file, DoatsuSikHeader& header) {
  LayoutReader io(file);
  header_layout(io, header);
  return {io.ended(), io.over_room()};
}

// The caller sets block.key and block.embedment_method beforehand, and asks for blocks in file
// order. The data is replaced even when the check reports a failure, so a block that is not sound
// may be only partly filled.
SikReadCheck read_sik_block_checked(LineReader& file, SikBlock& block) {
  LayoutReader io(file);
  set_kind(block);
  block_layout(io, block);
  return {io.ended(), io.over_room()};
}

// Gives the factor lines without the title that block_layout puts before them; the design values
// likewise have no title of their own.
std::string write_partial_factors(const PartialFactorSet& factors) {
  return write_with(factors, [](auto& io, PartialFactorSet& f) { partial_factor_layout(io, f); });
}

std::string write_design_values(const DesignValueSet& values) {
  return write_with(values, [](auto& io, DesignValueSet& v) { design_value_layout(io, v); });
}

// Unlike the other two pieces, this text begins with its title line, because the layout itself
// contains it.
std::string write_apparent_seismic(const ApparentSeismicData& data) {
  return write_with(data, [](auto& io, ApparentSeismicData& d) { apparent_seismic_layout(io, d); });
}

// Reports neither an early end nor a cut count; a caller that needs to know uses the checked block
// read.
void read_partial_factor_lines(LineReader& file, PartialFactorSet& factors) {
  LayoutReader io(file);
  partial_factor_layout(io, factors);
}

void read_design_value_lines(LineReader& file, DesignValueSet& values) {
  LayoutReader io(file);
  design_value_layout(io, values);
}

// The layout starts with the title, so the file must be positioned at the title and not at the
// first row of values.
void read_apparent_seismic_lines(LineReader& file, ApparentSeismicData& data) {
  LayoutReader io(file);
  apparent_seismic_layout(io, data);
}

}  // namespace kpz::kit::handover
