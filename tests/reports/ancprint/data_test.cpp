// HIKAE.SIK as ANCPRINT reads it, on hand-written files: every record equal to
// the file, the wale records at the end showing that nothing shifted.

#include <gtest/gtest.h>

#include <fstream>

#include "reports/ancprint/anchorage_data.h"
#include "reports/ancprint/anchorage_report.h"
#include "tests/reports/ancprint/sik_fixture.h"
#include "tests/support/engine_harness.h"

namespace kpz::report::anchorage {
namespace {

using test::ancprint::Shape;
using test::ancprint::WaleShape;

// Holds what one pass over a file gives. Only one of rod and member is filled, chosen by the
// header's tie kind; the other keeps its defaults.
struct ReadBack {
  AnchorReportHeader header;
  TieRodCheck rod;
  TieMemberCheck member;
  std::array<WaleCheck, 2> wales;
};

// Writes the bytes and reads them back in file order: header, tie record, two wales. It goes
// straight from header to tie record, so it suits only files without slab or distance blocks
// between them.
ReadBack read_back(const test::EngineFolder& folder, const std::string& bytes) {
  // Binary mode keeps the CR LF pairs and the CP932 bytes as given. The stream is a temporary, so
  // the file is flushed and closed before the reader opens it.
  std::ofstream(folder / "HIKAE.SIK", std::ios::binary) << bytes;
  auto file = kit::LineReader::open(folder / "HIKAE.SIK");
  ReadBack out;
  SikReader sik(*file);
  out.header = sik.header();
  // The header has to be read first because its tie kind selects the record that follows. Kind 1
  // reads a rod; every other value reads a member.
  if (out.header.tie_kind == 1)
    out.rod = sik.tie_rod();
  else
    out.member = sik.tie_member();
  out.wales[0] = sik.wale();
  out.wales[1] = sik.wale();
  return out;
}

TEST(AncprintData, TieRodFileReadsIntoEveryRecord) {
  test::EngineFolder folder;
  const ReadBack r = read_back(folder, test::ancprint::sik_file({2, 1, 0, 1, 1, 4}, {}, {1, 1, 8.0, 99.5, 0.0, "Ｈ形鋼 300"}));
  EXPECT_EQ(r.header.calc_mode, 1);
  EXPECT_EQ(r.header.situations, 2);
  EXPECT_EQ(r.header.traction_flag, 1);
  // The traction flag is 1 and this one 0, so reading the two in swapped order would fail.
  EXPECT_EQ(r.header.traction_anchorage_flag, 0);
  EXPECT_EQ(r.header.tie_kind, 1);
  EXPECT_EQ(r.header.tie_material, 4);
  EXPECT_EQ(r.header.constant_two, 2);
  EXPECT_EQ(r.header.anchor_pile_method, 3);
  // Not an argument of the sik_file call above: this value comes from the fixture's own header
  // text.
  EXPECT_DOUBLE_EQ(r.header.tractive_force, 150.0);
  EXPECT_EQ(r.header.sharing_ties, 4);
  EXPECT_DOUBLE_EQ(r.header.corrosion_allowance[0], 0.5);
  EXPECT_DOUBLE_EQ(r.header.corrosion_allowance[2], 1.5);
  EXPECT_EQ(r.rod.traction_flag, 1);
  EXPECT_DOUBLE_EQ(r.rod.burden_width, 1.6);
  EXPECT_DOUBLE_EQ(r.rod.tie_force[2], 197.5);
  EXPECT_DOUBLE_EQ(r.rod.analysis_factor[0], 2.5);
  EXPECT_DOUBLE_EQ(r.rod.design_yield[1], 325.0);
  EXPECT_DOUBLE_EQ(r.rod.required_diameter[0], 51.31);
  EXPECT_DOUBLE_EQ(r.rod.diameter, 55.0);
  EXPECT_DOUBLE_EQ(r.rod.area, 2206.18);
  EXPECT_DOUBLE_EQ(r.rod.stress[2], 149.5);
  // The last two records: nothing shifted.
  EXPECT_DOUBLE_EQ(r.wales[0].divisor, 10.0);
  EXPECT_EQ(r.wales[0].user, 0);
  // The first wale was given as {}, so its name and divisor are the fixture's defaults. The record
  // keeps the CP932 bytes, which are converted before comparing with the UTF-8 literal.
  EXPECT_EQ(from_cp932_lossy(r.wales[0].name), "2[200×80×7.5×11.0");
  EXPECT_DOUBLE_EQ(r.wales[1].divisor, 8.0);
  EXPECT_EQ(r.wales[1].user, 1);
  EXPECT_DOUBLE_EQ(r.wales[1].stress[0], 99.5);
  EXPECT_DOUBLE_EQ(r.wales[1].modulus_used, 153.7);
  EXPECT_EQ(from_cp932_lossy(r.wales[1].name), "Ｈ形鋼 300");
}

// The member name is the rest of its line: a blank or a quote in it changes nothing after it.
TEST(AncprintData, TieMemberNamesKeepBlanksAndQuotes) {
  for (const std::string name : {"TB-30", "TB 30 A", "\"TB\" 30"}) {
    test::EngineFolder folder;
    Shape shape;
    // Kind 2 sends read_back down the tie member branch.
    shape.tie_kind = 2;
    const std::string bytes = test::ancprint::crlf(
        test::ancprint::header(shape) + test::ancprint::tie_member(shape, name) +
        test::ancprint::wale(shape, {}, true) + test::ancprint::wale(shape, {1, 1, 4.0}, false));
    const ReadBack r = read_back(folder, bytes);
    // These names are plain ASCII, the same bytes in CP932 and UTF-8, so no conversion is needed
    // here.
    EXPECT_EQ(r.member.name, name);
    EXPECT_DOUBLE_EQ(r.member.design_resistance[2], 700.0) << name;
    EXPECT_DOUBLE_EQ(r.member.capacity, 1050.5) << name;
    EXPECT_DOUBLE_EQ(r.member.allowable, 700.3) << name;
    EXPECT_DOUBLE_EQ(r.member.design_tension[0], 620.735) << name;
    // The divisor 4.0 was given to the last wale alone; the fixture's default is 10.0, so a match
    // means the reader ended on the right record.
    EXPECT_DOUBLE_EQ(r.wales[1].divisor, 4.0) << name;
  }
}

// The distance part of an anchor slab with all three states: every block lands in
// its state's record and the tie and wale records after it are the file's.
TEST(AncprintData, DistanceBlocksBeforeTheTieBlockReadByState) {
  test::EngineFolder folder;
  // The leading 2, 1, 1 are two situations, traction, and an anchorage designed for traction.
  // Together they make all three states present.
  const Shape shape{2, 1, 1, 1, 0, 3, 1};
  const std::string bytes =
      test::ancprint::sik_file(shape, {}, {}, test::ancprint::distance_blocks(shape, {21.5, 24.25, 22.0}, 24.5));
  std::ofstream(folder / "HIKAE.SIK", std::ios::binary) << bytes;
  auto file = kit::LineReader::open(folder / "HIKAE.SIK");
  SikReader sik(*file);
  // The calls below must keep the file's order: header, slab part, distance part, tie rod, wale.
  // The header is also passed to both parts, as it tells which blocks to expect.
  const AnchorReportHeader header = sik.header();
  EXPECT_EQ(anchorage_kind(header), AnchorageKind::Slab);
  const SlabPart slab = sik.slab_part(header);
  for (int k = 0; k < 3; ++k) {
    const SlabState& d = slab.states[static_cast<std::size_t>(k)];
    EXPECT_TRUE(d.present);
    // The second index serves as a tag unique to each soil table: 10k + 0 to 3 for the distance
    // part, 10k + 4 and 5 for the slab. For k = 1 that is 10 to 13, then 14 and 15.
    EXPECT_EQ(d.active_soil.second_index, 10 * k + 4);
    EXPECT_EQ(d.passive_soil.second_index, 10 * k + 5);
    EXPECT_DOUBLE_EQ(d.passive_force.total, 100 + k);
    EXPECT_EQ(d.passive_force.parts.size(), 2u);
  }
  EXPECT_DOUBLE_EQ(slab.safety.cases[0].resistance_ratio, 1.25);
  const DistancePart part = sik.distance_part(header);
  for (int k = 0; k < 3; ++k) {
    const DistanceState& d = part.states[static_cast<std::size_t>(k)];
    EXPECT_TRUE(d.present);
    for (int t = 0; t < 4; ++t) {
      EXPECT_EQ(d.soil[static_cast<std::size_t>(t)].second_index, 10 * k + t);
      // ASSERT rather than EXPECT, because the next line indexes the second layer and must not run
      // on a shorter table.
      ASSERT_EQ(d.soil[static_cast<std::size_t>(t)].layers.size(), 2u);
      EXPECT_DOUBLE_EQ(d.soil[static_cast<std::size_t>(t)].layers[1].bottom_level, -12.5);
      // Only state 1 carries seismic tables; in the other two states the blocks must stay empty.
      // Their index counts from 100, which keeps them apart from the soil table tags.
      EXPECT_EQ(d.seismic[static_cast<std::size_t>(t)].layers.size(), k == 1 ? 1u : 0u);
      if (k == 1) {
        EXPECT_EQ(d.seismic[static_cast<std::size_t>(t)].layer_index, 100 + t);
      }
    }
    ASSERT_EQ(d.tie_length.segments.size(), 2u);
    EXPECT_DOUBLE_EQ(d.tie_length.segments[0].angle, 30.0);
  }
  EXPECT_DOUBLE_EQ(part.states[0].tie_length.distance, 21.5);
  EXPECT_DOUBLE_EQ(part.states[1].tie_length.distance, 24.25);
  EXPECT_DOUBLE_EQ(part.states[2].tie_length.distance, 22.0);
  EXPECT_DOUBLE_EQ(part.decided.distance[1], 24.25);
  EXPECT_DOUBLE_EQ(part.decided.decided, 24.5);
  // The reader stands at this title only if the slab and distance parts consumed exactly their own
  // blocks.
  EXPECT_TRUE(sik.next_title_is(hikae::kTieRodTitle));
  const TieRodCheck rod = sik.tie_rod();
  EXPECT_DOUBLE_EQ(rod.tie_force[1], 386.786);
  EXPECT_DOUBLE_EQ(rod.diameter, 55.0);
  EXPECT_DOUBLE_EQ(sik.wale().moment[0], 39.727);
}

// A soil table as the shared layer tables take it: the start layer from the
// line's second value, every printed value in its place.
TEST(AncprintData, SoilTableAsEarthPressureSide) {
  hikae::LayerBlock t;
  t.second_index = 1;
  t.first_index = 2;
  t.wall_friction = 15.0;
  t.ground_slope = 5.0;
  // Only the second layer is filled and checked, so the conversion must keep each layer at its
  // position.
  t.layers.resize(2);
  auto& l = t.layers[1];
  l.soil_kind = 2;
  l.top_level = -1.0;
  l.bottom_level = -4.0;
  l.thickness = 3.0;
  l.surcharge = 10.0;
  l.unit_weight_used = 8.0;
  l.cohesion_top = 30.0;
  l.cohesion_bottom = 36.0;
  l.coefficient_top = 0.3;
  l.intensity_bottom = 55.0;
  l.failure_angle_top = 45.0;
  const ho::EarthPressureSide side = earth_pressure_side(t);
  // The two indices cross over: the block's second index 1 becomes the side's first, and its first
  // index 2 the side's second. Unequal values make a straight copy fail.
  EXPECT_EQ(side.first_index, 1);
  EXPECT_EQ(side.second_index, 2);
  EXPECT_DOUBLE_EQ(side.wall_friction, 15.0);
  EXPECT_DOUBLE_EQ(side.slope, 5.0);
  ASSERT_EQ(side.layers.size(), 2u);
  const auto& a = side.layers[1];
  EXPECT_EQ(a.soil_type, 2);
  EXPECT_DOUBLE_EQ(a.top_level, -1.0);
  EXPECT_DOUBLE_EQ(a.bottom_level, -4.0);
  // The block's single surcharge must reach the bottom entry of the pair. In the pairs below,
  // index 0 is the layer's top and index 1 its bottom.
  EXPECT_DOUBLE_EQ(a.surcharge[1], 10.0);
  EXPECT_DOUBLE_EQ(a.layer_unit_weight, 8.0);
  EXPECT_DOUBLE_EQ(a.cohesion[0], 30.0);
  EXPECT_DOUBLE_EQ(a.cohesion[1], 36.0);
  EXPECT_DOUBLE_EQ(a.coefficient[0], 0.3);
  EXPECT_DOUBLE_EQ(a.intensity[1], 55.0);
  EXPECT_DOUBLE_EQ(a.failure_angle[0], 45.0);
}

TEST(AncprintData, EarthPressureHeaderFromTheAnchorHeader) {
  AnchorReportHeader h;
  h.calc_mode = 1;
  h.seismic_clay_formula = 3;
  h.persistent_clay_method = 2;
  h.seismic_clay_compare_upper = 1;
  h.seismic_clay_compare_lower = 4;
  h.residual_water_level = 1.25;
  h.seismic_decimals = 3;
  h.traction_flag = 1;
  h.traction_anchorage_flag = 1;
  const EarthPressureReportHeader e = earth_pressure_header(h);
  EXPECT_EQ(e.file.calc_mode, 1);
  EXPECT_EQ(e.file.clay_seismic_formula, 3);
  // One anchor header field feeds two targets: the persistent clay method 2 is expected both here
  // and in the line below.
  EXPECT_EQ(e.file.clay_seismic_method, 2);
  EXPECT_EQ(e.file.persistent_clay_method, 2);
  EXPECT_EQ(e.file.clay_compare_upper, 1);
  EXPECT_EQ(e.file.clay_compare_lower, 4);
  EXPECT_DOUBLE_EQ(e.file.residual_water_level, 1.25);
  EXPECT_EQ(e.file.kh_digits, 3);
  EXPECT_EQ(e.file.traction_flag, 1);
  EXPECT_EQ(e.traction_combined, 1);
  for (int i = 0; i < 2; ++i) {
    // The seabed levels are expected to be exactly zero, not left unset.
    EXPECT_EQ(e.file.seabed_level[i], 0.0);
    EXPECT_EQ(e.file.seabed_level_minus_10[i], 0.0);
  }
  // Traction counts as combined with both flags at 1; clearing the anchorage flag alone turns it
  // off.
  h.traction_anchorage_flag = 0;
  EXPECT_EQ(earth_pressure_header(h).traction_combined, 0);
}

TEST(AncprintData, StatesOfTheMemberPages) {
  // In these cases index 0 is present unless it is a trial run, index 1 when there are two states,
  // and index 2 when traction is 1. A trial with one state and no traction therefore shows
  // nothing.
  const struct {
    bool trial;
    int states, traction;
    std::array<bool, 3> present;
  } cases[] = {{false, 2, 0, {true, true, false}}, {false, 1, 0, {true, false, false}},
               {true, 2, 1, {false, true, true}},  {true, 1, 0, {false, false, false}},
               {false, 1, 1, {true, false, true}}};
  for (const auto& c : cases) EXPECT_EQ(member_states(c.trial, c.states, c.traction).present, c.present);
}

TEST(AncprintData, AnchorageKindsAndMemberWords) {
  AnchorReportHeader h;
  // The short pile flag splits type 1 into slab and short piles. Types 2 and 5 both count as
  // coupled piles.
  const struct {
    int type, short_pile;
    AnchorageKind kind;
  } cases[] = {{0, 0, AnchorageKind::SheetPiles}, {1, 0, AnchorageKind::Slab}, {1, 1, AnchorageKind::ShortPiles},
               {2, 0, AnchorageKind::CoupledPiles}, {5, 0, AnchorageKind::CoupledPiles}};
  for (const auto& c : cases) {
    h.anchorage_type = c.type;
    h.short_pile_flag = c.short_pile;
    EXPECT_EQ(anchorage_kind(h), c.kind) << c.type;
  }
  EXPECT_EQ(member_word(1), "タイロッド");
  EXPECT_EQ(member_word(2), "タイブル");
  EXPECT_EQ(member_word(3), "タイケーブル");
  EXPECT_EQ(member_word(4), "タイロープ");
  // A number without a word gives an empty text.
  EXPECT_EQ(member_word(7), "");
}

TEST(AncprintData, MomentDivisorTexts) {
  // Divisors within about 0.001 of 10, 8 or 4 print as a whole number padded to four characters;
  // others print with two decimals. So 9.9991 becomes 10 while 10.002 becomes 10.00, and 9 gets
  // decimals although it is whole.
  const struct {
    double divisor;
    const char* text;
  } cases[] = {{10.0005, " 10 "}, {9.9991, " 10 "}, {8, "  8 "}, {4, "  4 "}, {9, "9.00"}, {10.002, "10.00"}, {12, "12.00"}};
  for (const auto& c : cases) EXPECT_EQ(moment_divisor_text(c.divisor), c.text) << c.divisor;
}

TEST(AncprintData, ValuePrecisionFromKokenswDat) {
  // Lines starting with $ are titles and are skipped. The first value decides: 1 and -1 give four,
  // 0 gives three, and a file with titles only or no content falls back to three.
  const struct {
    const char* text;
    int precision;
  } cases[] = {{"$ 桁数\r\n1\r\n", 4}, {"0\r\n", 3}, {"-1\r\n", 4}, {"$ only\r\n$ titles\r\n", 3}, {"", 3}};
  for (const auto& c : cases) {
    // read_value_precision takes no path, so each case sets up its own folder before the call.
    test::EngineFolder folder;
    std::ofstream(folder / "KOKENSW.DAT", std::ios::binary) << c.text;
    EXPECT_EQ(read_value_precision(), c.precision) << c.text;
  }
}

}  // namespace
}  // namespace kpz::report::anchorage
