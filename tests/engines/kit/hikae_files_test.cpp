// HIKAE.SIK's and HIKAE.ECJ's tie, wale and length blocks: the bytes against
// lines written out by hand from the line formats, and read back in file order.

#include "engines/kit/handover/hikae_files.h"

#include <gtest/gtest.h>

#include "platform/textio.h"

namespace {

namespace hikae = kpz::kit::handover::hikae;
using kpz::kit::handover::LayoutReader;

// Turns readable literals into the bytes a file holds: CP932, with CR LF after the last line too.
// A character CP932 lacks would be replaced, so expected lines must keep to its set.
std::string crlf(const std::vector<std::string>& utf8_lines) {
  std::string out;
  for (const auto& line : utf8_lines) out += kpz::to_cp932_lossy(line) + "\r\n";
  return out;
}

// The figures agree with each other, which helps when changing one. Fields not set here, such as
// the two that start the second data line, are written as zeros.
hikae::OtherTieBlock bar() {
  hikae::OtherTieBlock b;
  b.situations = 2;
  b.traction_flag = 1;
  b.reaction = {100, 120, 90};
  b.burden_width = 1.6;
  b.tractive_force = 350;
  b.sharing_ties = 2;
  // Reaction times width, 100 * 1.6 = 160 and 120 * 1.6 = 192; the third adds the tractive force
  // shared by two ties, 90 * 1.6 + 350 / 2 = 319.
  b.tie_force = {160, 192, 319};
  b.design_resistance = {299.3, 299.3, 299.3};
  b.name = kpz::to_cp932_lossy("B1-23 改");
  b.capacity = 449;
  b.allowable = 299.3;
  b.yield_factor = {1, 1, 1};
  b.analysis_factor = {1.67, 1.12, 1.12};
  // Tie force times analysis factor: 160 * 1.67 = 267.2, 192 * 1.12 = 215.04 and 319 * 1.12 =
  // 357.28.
  b.design_tension = {267.2, 215.04, 357.28};
  return b;
}

TEST(HikaeFiles, OtherTieBlockBytes) {
  // Spacing is part of the layout: the resistances are two blanks apart, other lines one. The name
  // contains a blank itself and stands last on its line.
  EXPECT_EQ(hikae::write_other_tie_block(bar()),
            crlf({"$ タイロッド以外許容応力データ", "2 1 100.000000 120.000000 90.000000 1.600000",
                  "0.000000 0.000000 350.000000 2 160.000000 192.000000 319.000000",
                  "0.000000  299.300000  299.300000  299.300000  B1-23 改", "449.000000 299.300000",
                  "1.000000 1.000000 1.000000", "1.670000 1.120000 1.120000",
                  "267.200000 215.040000 357.280000"}));
}

TEST(HikaeFiles, BlocksReadBackInFileOrder) {
  hikae::TieRodBlock rod;
  rod.situations = 1;
  rod.required_diameter = {32.44, 0, 0};
  rod.diameter = 36;
  rod.area = 855.3;
  rod.stress = {187.1, 0, 0};
  hikae::WaleBlock wale;
  wale.moment = {20, 0, 0};
  wale.modulus = 150;
  wale.modulus_used = 150;
  wale.stress = {66.7, 0, 0};
  wale.present = 1;
  wale.name = kpz::to_cp932_lossy("2[200×80×7.5×11.0");
  hikae::DecidedTieLength length{{14.2, 15.7, 15.1}, 15.7, 16.0};
  // The order of these calls is the file order, and the reads below must repeat it, because one
  // reader moves forward through the text.
  const std::string text = hikae::write_decided_tie_length(length) + hikae::write_tie_rod_block(rod) +
                           hikae::write_other_tie_block(bar()) + hikae::write_wale_block(wale, hikae::kWaleTitle[0]);
  kpz::kit::LineReader file(text);
  LayoutReader io(file);
  // Empty blocks to read into, so the values checked at the end can come from the text alone.
  hikae::DecidedTieLength length_back;
  hikae::TieRodBlock rod_back;
  hikae::OtherTieBlock bar_back;
  hikae::WaleBlock wale_back;
  hikae::read_decided_tie_length(io, length_back);
  hikae::read_tie_rod_block(io, rod_back);
  hikae::read_other_tie_block(io, bar_back);
  hikae::read_wale_block(io, wale_back);
  // Four blocks read without running out of lines; the values then show that none started at the
  // wrong line.
  EXPECT_FALSE(io.ended());
  EXPECT_DOUBLE_EQ(length_back.design, 16.0);
  EXPECT_DOUBLE_EQ(rod_back.area, 855.3);
  EXPECT_DOUBLE_EQ(rod_back.stress[0], 187.1);
  EXPECT_EQ(bar_back.name, bar().name);
  EXPECT_DOUBLE_EQ(bar_back.design_resistance[2], 299.3);
  EXPECT_DOUBLE_EQ(bar_back.design_tension[2], 357.28);
  EXPECT_DOUBLE_EQ(wale_back.stress[0], 66.7);
  EXPECT_EQ(wale_back.present, 1);
  EXPECT_EQ(wale_back.name, wale.name);
}

// Lists are written as a count and then the entries, one to a line: chosen piles 5 and 6 become 2,
// 5, 6, and an empty list is a lone 0.
TEST(HikaeFiles, EcjHeaderCountsAndReadBack) {
  hikae::EcjHeader h;
  h.burden_width = 1.2;
  h.chosen_piles = {5, 6};
  h.pipes = {{508, 9.5, 9.0, 20000.4, 787.6}};
  // Set by hand to the length of the list below; the two have to agree for the selection to read
  // back whole.
  h.tie_selection_count = 2;
  h.tie_selection = {1, 4};
  const std::string text = hikae::write_ecj_header(h);
  // Compares the text up to the tie selection, whose count and entries 2, 1, 4 are the search key.
  // If the key is not found, substr returns the whole text and the comparison fails.
  EXPECT_EQ(text.substr(0, text.find("0.000000 0.000000\r\n2\r\n1\r\n4")),
            crlf({"0 0 0 1.200000 0 0 0 0 0", "2", "5", "6", "0", "1",
                  "508.000000 9.500000 9.000000 20000.400000 787.600000 0.000000", "0"}));
  kpz::kit::LineReader file(text);
  LayoutReader io(file);
  hikae::EcjHeader back;
  hikae::read_ecj_header(io, back);
  EXPECT_FALSE(io.ended());
  EXPECT_EQ(back.chosen_piles, h.chosen_piles);
  EXPECT_EQ(back.tie_selection, h.tie_selection);
  ASSERT_EQ(back.pipes.size(), 1u);
  EXPECT_DOUBLE_EQ(back.pipes[0].modulus, 787.6);
}

TEST(HikaeFiles, SikHeaderHasTwentyLines) {
  hikae::SikHeader h;
  const std::string text = hikae::write_sik_header(h);
  EXPECT_EQ(kpz::split_lines(text).size(), 20u);
  kpz::kit::LineReader file(text);
  LayoutReader io(file);
  hikae::SikHeader back;
  // Changed from the default so that the 2 checked below must have been read from the file.
  back.constant_two = 0;
  hikae::read_sik_header(io, back);
  EXPECT_EQ(back.constant_two, 2);
  EXPECT_FALSE(io.ended());
}

}  // namespace

namespace {

TEST(HikaeFiles, LayerBlockLines) {
  hikae::LayerBlock b;
  b.second_index = 2;
  b.first_index = 1;
  b.wall_friction = 15;
  hikae::LayerBlockLayer l;
  l.soil_kind = 1;
  l.top_level = 3;
  l.bottom_level = -4;
  l.thickness = 7;
  l.surcharge = 10;
  l.failure_angle_top = 56.86;
  l.failure_angle_bottom = 56.86;
  // Two equal layers: checking the second after reading shows that the reader moved on by exactly
  // eight lines.
  b.layers = {l, l};
  const std::string text = hikae::write_layer_block(b, "$ タイ材長さ用主働側土層データ");
  const auto lines = kpz::split_lines(text);
  ASSERT_EQ(lines.size(), 2u + 8u * 2u);  // title, count line, eight lines a layer
  // The line starts with the layer count and the two indexes, second_index before first_index,
  // then the wall friction.
  EXPECT_EQ(lines[1], "2 2 1 15.000000 0.000000");
  EXPECT_EQ(lines[2], "1 0.000000 0.000000 3.000000 -4.000000");
  EXPECT_EQ(lines[3], "7.000000 10.000000 10.000000");
  // Sixth line of the first layer, which takes indexes 2 to 9; the two failure angles close it.
  EXPECT_EQ(lines[7], "0.000000 0.000000 0.000000 0.000000 -9999.9 -9999.9 56.860000 56.860000");
  EXPECT_EQ(lines[8], "-9999.9 -9999.9 -9999.9 -9999.9 -9999.9 -9999.9 -9999.9 -9999.9");
  EXPECT_EQ(lines[9], "-999 -9999.9");
  kpz::kit::LineReader file(text);
  LayoutReader io(file);
  hikae::LayerBlock back;
  hikae::read_layer_block(io, back);
  ASSERT_EQ(back.layers.size(), 2u);
  EXPECT_DOUBLE_EQ(back.layers[1].failure_angle_bottom, 56.86);
  EXPECT_DOUBLE_EQ(back.layers[1].surcharge, 10.0);
  EXPECT_FALSE(io.ended());
}

TEST(HikaeFiles, SlabAndDistanceBlocksReadBack) {
  // One pass with a name of no characters and one with a name that has a blank and characters
  // outside ASCII.
  for (const std::string& name : {std::string(), kpz::to_cp932_lossy("H-300×300 改")}) {
    hikae::SlabSafetyBlock safety;
    safety.top_level = 1.0;
    safety.cases[1].design_action = 321.5;
    safety.short_pile_section = name;
    safety.short_pile_values[0] = 20400;
    safety.short_pile_values[1] = 1360;
    hikae::SlabForceBlock force;
    force.layers = {{0.5, 2.5, 10, 20}};
    force.parts = {{1, 2.0, 10, 20}, {0, 2.0, 10, 10}};
    force.total = 30;
    hikae::SeismicBlock seismic;
    // Only the last of three layers gets a value, so finding it again proves that the count and
    // the layers before it were read properly.
    seismic.layers.resize(3);
    seismic.layers[2].used_sum = 47.5;
    hikae::DistanceBlock distance;
    distance.distance = 15.7;
    distance.segments = {{-7, 8, 56.86, 5.23}};
    distance.anchorage_passive_start_depth = 2.5;
    // Written as force, seismic, safety and distance, which is not the order of the declarations
    // above; the reads follow this order.
    const std::string text = hikae::write_slab_force_block(force, "$ 控え版計算用主働側水平力データ") +
                             hikae::write_seismic_block(seismic, "$ 控え版計算用主働側震度データ") +
                             hikae::write_slab_safety_block(safety, "$ 控え版安全率データ") +
                             hikae::write_distance_block(distance);
    // Here the name leads its line and two numbers follow, so a name with a blank cannot be ended
    // at the first blank. Without a name the line begins with the separating blank.
    EXPECT_NE(text.find("\r\n" + name + " 20400.000000 1360.000000\r\n"), std::string::npos);
    kpz::kit::LineReader file(text);
    LayoutReader io(file);
    hikae::SlabForceBlock force_back;
    hikae::SeismicBlock seismic_back;
    hikae::SlabSafetyBlock safety_back;
    hikae::DistanceBlock distance_back;
    hikae::read_slab_force_block(io, force_back);
    hikae::read_seismic_block(io, seismic_back);
    hikae::read_slab_safety_block(io, safety_back);
    hikae::read_distance_block(io, distance_back);
    EXPECT_FALSE(io.ended());
    EXPECT_EQ(force_back.parts.size(), 2u);
    EXPECT_DOUBLE_EQ(force_back.total, 30.0);
    // at() throws if too few layers came back, which fails the test instead of reading past the
    // vector.
    EXPECT_DOUBLE_EQ(seismic_back.layers.at(2).used_sum, 47.5);
    EXPECT_DOUBLE_EQ(safety_back.cases[1].design_action, 321.5);
    EXPECT_EQ(safety_back.short_pile_section, name);
    EXPECT_DOUBLE_EQ(safety_back.short_pile_values[0], 20400.0);
    EXPECT_DOUBLE_EQ(safety_back.short_pile_values[1], 1360.0);
    EXPECT_DOUBLE_EQ(distance_back.distance, 15.7);
    EXPECT_DOUBLE_EQ(distance_back.segments.at(0).angle, 56.86);
    EXPECT_DOUBLE_EQ(distance_back.anchorage_passive_start_depth, 2.5);
  }
}

}  // namespace
