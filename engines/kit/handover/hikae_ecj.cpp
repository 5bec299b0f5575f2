/*
 * Maps the records of the anchorage hand-over to text lines and back, with one layout template per
 * part that serves both directions. The order of the calls in a layout is therefore the file
 * format, and moving one changes writer and reader together. line_of flattens scalars and arrays
 * into one io.line call by reference, so the same call prints the members or fills them. The
 * write_* functions and read_with wrap the layouts for a whole part, while the read_* functions
 * that take a LayoutReader run inside a caller's larger read.
 */
#include "engines/kit/handover/hikae_ecj.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace kpz::kit::handover {
namespace {

// References to the values of a part of a line: a scalar, or every element of an array.
template <class T>
auto refs(T& value) {
  // An int[4] becomes a tuple of four int&, so a reader stores straight into the record. Only the
  // first dimension is expanded: a two-dimensional array has to be passed row by row, as the loops
  // over per_case do.
  if constexpr (std::is_array_v<T>) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return std::tie(value[I]...);
    }(std::make_index_sequence<std::extent_v<T>>{});
  } else {
    return std::tie(value);
  }
}

template <class T, std::size_t N>
auto refs(std::array<T, N>& values) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) { return std::tie(values[I]...); }(
             std::make_index_sequence<N>{});
}

// One data line of the parts' values, in order.
template <class IO, class... Parts>
void line_of(IO& io, Parts&... parts) {
  // tuple_cat keeps the references and joins the parts in argument order. A scalar with a
  // five-element array, as in the kh_switch line of the Chang block, gives one io.line call with
  // six values.
  std::apply([&](auto&... values) { io.line(values...); }, std::tuple_cat(refs(parts)...));
}

template <class IO>
void curve_layout(IO& io, HikaeMomentCurve& c) {
  // The written count line has two blanks between its numbers, so it is formatted by hand; the
  // reader takes it as an ordinary line of three values.
  if constexpr (IO::kWriting) {
    io.text(c_format("%d  %d  %d", c.count, c.second, c.third));
  } else {
    io.line(c.count, c.second, c.third);
  }
  // A count of 10 goes with 12 points. The count is not derived from the vector when writing, so
  // the caller must keep points at count + 2 entries.
  io.resize(c.points, c.count + 2);
  for (auto& point : c.points) line_of(io, point);
}

template <class IO>
void chang_layout(IO& io, HikaeChangBlock& b) {
  io.title(kChangTitle);
  line_of(io, b.codes);
  line_of(io, b.levels);
  line_of(io, b.kh);
  line_of(io, b.kh_factor);
  line_of(io, b.kh_factored);
  line_of(io, b.kh_design);
  line_of(io, b.kh_switch, b.kh_inputs);
  line_of(io, b.corrosion);
  io.text(b.name);
  line_of(io, b.sections);
  line_of(io, b.reduced);
  line_of(io, b.ratios);
  // One line of three values per row, five lines in all.
  for (auto& values : b.per_case) line_of(io, values);
  io.line(b.one);
  line_of(io, b.coefficients);
  line_of(io, b.lm1);
  line_of(io, b.embedment);
  line_of(io, b.lengths);
  line_of(io, b.pile_lengths);
  line_of(io, b.ends);
  line_of(io, b.slopes);
  line_of(io, b.widths);
  for (HikaeMomentCurve& curve : b.curves) curve_layout(io, curve);
}

template <class IO>
void phri_layout(IO& io, HikaePhriBlock& b) {
  io.title("$ 控え工（港研方式）データ");
  line_of(io, b.codes);
  line_of(io, b.levels);
  line_of(io, b.k);
  line_of(io, b.k_design);
  line_of(io, b.corrosion);
  io.text(b.name);
  line_of(io, b.sections);
  line_of(io, b.reduced);
  line_of(io, b.ratios);
  // Six rows here against five in the Chang block, as the Mmax row comes first; the two layouts
  // are not interchangeable although many of their lines match.
  for (auto& values : b.per_case) line_of(io, values);
  line_of(io, b.coefficients);
  line_of(io, b.ei);
  line_of(io, b.lm1);
  line_of(io, b.embedment);
  line_of(io, b.lengths);
  line_of(io, b.pile_lengths);
  line_of(io, b.ends);
  line_of(io, b.slopes);
  line_of(io, b.widths);
}

template <class IO>
void phri_protrusion_layout(IO& io, HikaePhriProtrusionBlock& b, int group_count) {
  io.title(kPhriProtrusionTitle);
  // No count line precedes the groups, so the number has to come from the caller. A wrong
  // group_count shifts whatever is read after this part.
  io.resize(b.groups, group_count);
  for (HikaePhriProtrusionGroup& g : b.groups) {
    line_of(io, g.log_ts);
    line_of(io, g.columns_1_3);
    line_of(io, g.columns_4_5);
    line_of(io, g.columns_7_2);
    line_of(io, g.column_6);
    line_of(io, g.h0_ei);
    line_of(io, g.kb_g_h);
    line_of(io, g.j_i_3_4);
    line_of(io, g.columns_5_7_2_6);
    line_of(io, g.p_3_4_5_7);
    line_of(io, g.p2);
    line_of(io, g.m_lm1_y5_slope);
    line_of(io, g.y2);
  }
}

template <class IO>
void coupled_pile_layout(IO& io, HikaeCoupledPile& p) {
  io.text(p.name);
  io.line(p.toe);
  line_of(io, p.pipe);
  line_of(io, p.h_section);
  io.line(p.material, p.angle);
  line_of(io, p.section);
  line_of(io, p.stress);
  line_of(io, p.yield_strength);
  line_of(io, p.design_strength);
  line_of(io, p.widths);
  line_of(io, p.areas);
  line_of(io, p.beta);
  line_of(io, p.springs);
  line_of(io, p.forces);
  line_of(io, p.m0);
  line_of(io, p.mmax);
  line_of(io, p.design_moment);
  line_of(io, p.bearing_flags);
}

template <class IO>
void coupled_layout(IO& io, HikaeCoupledBlock& b) {
  io.title(kCoupledPileTitle);
  // Nine values on one line: two switches, the traction, then six methods. The mixed int and
  // double types are kept, since each value is passed as a reference to its own member.
  line_of(io, b.switches, b.traction, b.methods);
  line_of(io, b.cap);
  line_of(io, b.seismic);
  // Set before the line that carries it, so a written count matches the layers whatever the caller
  // left in layer_count.
  if constexpr (IO::kWriting) b.layer_count = static_cast<int>(b.layers.size());
  line_of(io, b.layer_count, b.surcharge);
  line_of(io, b.soil_factors);
  // The layers do not follow their count directly: the soil factors line stands between. When
  // reading, layer_count is known by this point, and each layer then takes two lines.
  io.resize(b.layers, b.layer_count);
  for (HikaeCoupledLayer& layer : b.layers) {
    line_of(io, layer.values);
    line_of(io, layer.factored);
  }
  line_of(io, b.cap_flag, b.cap_weights);
  line_of(io, b.cap_loads);
  line_of(io, b.cap_factored);
  io.line(b.kh_switch, b.kh_input);
  line_of(io, b.kh_factors);
  // Four lines per pile: three rows of six Kh values, then E0 and the widths.
  for (HikaeCoupledKh& pile : b.kh) {
    for (auto& kh : pile.kh) line_of(io, kh);
    line_of(io, pile.e0_widths);
  }
  line_of(io, b.corrosion_code, b.corrosion);
  line_of(io, b.geometry);
  line_of(io, b.loads);
  line_of(io, b.young);
  io.line(b.pile_kind);
  line_of(io, b.gamma_i);
  line_of(io, b.yield_factor);
  for (HikaeCoupledPile& pile : b.piles) coupled_pile_layout(io, pile);
  line_of(io, b.determinant);
  line_of(io, b.vertical);
  line_of(io, b.horizontal);
  line_of(io, b.passes);
}

template <class IO>
void tail_layout(IO& io, HikaeEcjTail& t, int tie_kind, bool with_tensions) {
  io.line(t.distance);
  // Other ties end after the distance, so a reader leaves rod_area and tension at zero.
  if (tie_kind != 1) return;
  io.line(t.rod_area);
  // Without with_tensions the reader stops after the rod area and does not consume the tension
  // line.
  if (with_tensions) line_of(io, t.tension);
}

template <class Record, class Layout>
Record read_with(LineReader& file, Layout layout) {
  // Each part gets its own LayoutReader over the caller's LineReader, so successive read_* calls
  // must follow the order of the parts in the file. The ended state is taken after the layout has
  // run and covers this part.
  LayoutReader io(file);
  Record record;
  layout(io, record);
  record.ended = io.ended();
  return record;
}

}  // namespace

std::string write_hikae_ecj_chang(const HikaeChangBlock& block) {
  return write_with(block, [](auto& io, HikaeChangBlock& b) { chang_layout(io, b); });
}

std::string write_hikae_ecj_phri(const HikaePhriBlock& block) {
  return write_with(block, [](auto& io, HikaePhriBlock& b) { phri_layout(io, b); });
}

std::string write_hikae_ecj_coupled(const HikaeCoupledBlock& block) {
  return write_with(block, [](auto& io, HikaeCoupledBlock& b) { coupled_layout(io, b); });
}

std::string write_hikae_sik_phri_protrusion(const HikaePhriProtrusionBlock& block) {
  // The layout takes the group count as an argument because the file does not hold it; the writer
  // passes the real size, so the resize changes nothing.
  const int count = static_cast<int>(block.groups.size());
  return write_with(block, [count](auto& io, HikaePhriProtrusionBlock& b) { phri_protrusion_layout(io, b, count); });
}

HikaePhriProtrusionBlock read_hikae_sik_phri_protrusion(LineReader& file, int group_count) {
  return read_with<HikaePhriProtrusionBlock>(
      file, [group_count](auto& io, HikaePhriProtrusionBlock& b) { phri_protrusion_layout(io, b, group_count); });
}

std::string write_hikae_ecj_tail(const HikaeEcjTail& tail, int tie_kind) {
  // The writer passes true, so tie kind 1 is written with its tension line; leaving it out is a
  // choice of the reader only.
  return write_with(tail, [tie_kind](auto& io, HikaeEcjTail& t) { tail_layout(io, t, tie_kind, true); });
}

HikaeChangBlock read_hikae_ecj_chang(LineReader& file) {
  return read_with<HikaeChangBlock>(file, [](auto& io, HikaeChangBlock& b) { chang_layout(io, b); });
}

// Unlike read_hikae_ecj_chang this does not set block.ended: the caller owns the LayoutReader and
// must ask it.
void read_hikae_chang(LayoutReader& io, HikaeChangBlock& block) { chang_layout(io, block); }

HikaePhriBlock read_hikae_ecj_phri(LineReader& file) {
  return read_with<HikaePhriBlock>(file, [](auto& io, HikaePhriBlock& b) { phri_layout(io, b); });
}

HikaeCoupledBlock read_hikae_ecj_coupled(LineReader& file) {
  return read_with<HikaeCoupledBlock>(file, [](auto& io, HikaeCoupledBlock& b) { coupled_layout(io, b); });
}

HikaeEcjTail read_hikae_ecj_tail(LineReader& file, int tie_kind, bool with_tensions) {
  return read_with<HikaeEcjTail>(
      file, [tie_kind, with_tensions](auto& io, HikaeEcjTail& t) { tail_layout(io, t, tie_kind, with_tensions); });
}

void read_hikae_phri(LayoutReader& io, HikaePhriBlock& block) { phri_layout(io, block); }

// Leaves block.ended alone too, and group_count must again match what was written.
void read_hikae_phri_protrusion(LayoutReader& io, HikaePhriProtrusionBlock& block, int group_count) {
  phri_protrusion_layout(io, block, group_count);
}

}  // namespace kpz::kit::handover
