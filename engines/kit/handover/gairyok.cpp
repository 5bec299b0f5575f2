/*
 * Writes the case blocks as text and reads them back through one set of templates: case_layout and
 * its helpers run with a writing or a reading IO, so the order of the io calls is the file format
 * in both directions. A block ends in one of two tails, chosen by the key's embedment method. The
 * key is not stored as data, so read_gairyok needs the same keys in the same order as the written
 * blocks; run_cases builds such a list.
 */
#include "engines/kit/handover/gairyok.h"

namespace kpz::kit::handover {
namespace {

// "%lf %lf %lf %lf 0.0 0.0" lines after their count.
template <class IO>
void segment_rows(IO& io, std::vector<Segment>& rows) {
  int count = static_cast<int>(rows.size());
  io.line(count);
  // When reading, the count line has just replaced the vector's old size, so the resize must stay
  // between that line and the loop.
  io.resize(rows, count);
  for (Segment& s : rows) io.line(s.top_level, s.bottom_level, s.top, s.bottom, Fixed{"0.0"}, Fixed{"0.0"});
}

template <class IO>
void reaction_tail(IO& io, GairyokCase& c) {
  io.title("$ 地盤反力計算用[主働側]");
  segment_rows(io, c.reaction_active);
  io.title("$ 地盤反力計算用[受働側]");
  segment_rows(io, c.reaction_passive);
  io.title("$ 地盤反力計算用曲げモーメントデータ");
  int count = static_cast<int>(c.moment_segments.size());
  io.line(count);
  io.resize(c.moment_segments, count);
  for (MomentSegment& m : c.moment_segments) {
    io.line(m.segment.top_level, m.segment.bottom_level, m.segment.top, m.segment.bottom);
    io.line(m.pieces, Slot{m.force[0], m.upper}, Slot{m.force[1], m.lower}, Slot{m.arm[0], m.upper},
            Slot{m.arm[1], m.lower}, Slot{m.moment[0], m.upper}, Slot{m.moment[1], m.lower});
  }
  io.line(c.earth_force, c.total_force, c.earth_moment, c.total_moment);
  io.title("$ 仮想海底面データ");
  io.line(c.seabed_collapsed, c.seabed_segment_top, c.seabed_segment_bottom, c.seabed_active_top,
          c.seabed_active_bottom, c.seabed_passive_top, c.seabed_passive_bottom, c.virtual_seabed_level);
}

template <class IO>
void deflection_tail(IO& io, GairyokCase& c) {
  io.title("$ たわみ曲線法荷重強度データ");
  io.line(c.net_rows);
  io.line(Fixed{"999.9"}, c.net_first_level, Fixed{"0.0"}, Fixed{"0.0"});
  // net_rows counts the first-level row above as well, so net_rows = 5 means four segments here.
  // It is not derived from net when writing: the caller must keep it at the number of segments
  // plus one.
  io.resize(c.net, c.net_rows - 1);
  for (Segment& s : c.net) io.line(s.top_level, s.bottom_level, s.top, s.bottom);
}

template <class IO>
void case_layout(IO& io, GairyokCase& c) {
  io.title(case_label(c.key.embedment_method, c.key.case_index));
  io.title("$ ************");
  io.title(c.key.situation == 0 ? "$ *  常  時  *" : "$ *  地震時  *");
  io.title("$ ************");
  io.title("$ 動水圧の作用の有無");
  io.line(c.hydrodynamic);
  io.title("$ その他外力");
  int count = static_cast<int>(c.forces.size());
  io.line(count);
  io.resize(c.forces, count);
  for (GairyokForce& f : c.forces) {
    io.line(f.level, f.arm, f.force, f.design_force, f.moment);
    io.text(f.name);
  }
  io.title("$ フリーアースサポート法根入れ計算用[主働側]");
  segment_rows(io, c.active);
  io.title("$ フリーアースサポート法根入れ計算用[受働側]");
  segment_rows(io, c.passive);
  if (c.key.embedment_method == 6)
    reaction_tail(io, c);
  else
    deflection_tail(io, c);
}

}  // namespace

std::vector<CaseKey> run_cases(int review_switch, int traction_flag, int embedment_method) {
  const int first = review_switch == 2 ? 1 : 0;
  const int end = review_switch == 1 ? 1 : 2;
  std::vector<CaseKey> keys;
  for (int s = first; s < end; ++s) {
    // Traction adds case 3 to situation 0 only. For example, run_cases(3, 1, 7) gives the
    // situation and case pairs 0/0, 0/2, 0/3, 1/0 and 1/2.
    const int last = s == 0 && traction_flag == 1 ? 3 : 2;
    for (int k = 0; k <= last; ++k)
      if (!(k == 1 && embedment_method == 7)) keys.push_back({s, k, embedment_method});
  }
  return keys;
}

std::string case_label(int embedment_method, int case_index) {
  switch (case_index) {
    case 0:
      return embedment_method == 6 ? "$ <根入れ長計算用>" : "$ <矢板照査用>";
    case 1:
      return "$ <矢板応力計算用>";
    case 3:
      return "$ <船舶の牽引力計算用>";
    default:
      return "$ <設計用値=特性値>";
  }
}

std::string write_gairyok_header(int header) { return format_line("%d", header); }

std::string write_gairyok_case(const GairyokCase& block) {
  return write_with(block, [](auto& io, GairyokCase& c) { case_layout(io, c); });
}

std::string write_gairyok(const GairyokFile& file) {
  std::string out = write_gairyok_header(file.header);
  for (const GairyokCase& c : file.cases) out += write_gairyok_case(c);
  return out;
}

GairyokFile read_gairyok(LineReader& file, const std::vector<CaseKey>& cases, bool* ended) {
  LayoutReader io(file);
  GairyokFile result;
  io.line(result.header);
  for (const CaseKey& key : cases) {
    GairyokCase& c = result.cases.emplace_back();
    // Must be set before case_layout, which branches on the key to pick the tail; a wrong method
    // here would read the rest of the block with the wrong line structure.
    c.key = key;
    case_layout(io, c);
  }
  if (ended) *ended = io.ended();
  return result;
}

}  // namespace kpz::kit::handover
