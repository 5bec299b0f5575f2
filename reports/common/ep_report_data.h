#pragma once
// The earth-pressure report data DOATSU.SIK as the report writers read it: the
// header, then block by block in the page order of the report program. EPPRINT
// reads its own file; the anchorage report reads earth-pressure blocks of the
// same layout from its data file.
//
// The records are the hand-over records of the engine kit. A file that ends
// inside a record, or a count beyond the report's room (25 layers, 50 rows or
// points, 5 forces), is refused with the error box naming the file and exit code 1.

#include <string>

#include "engines/kit/handover/doatsu_sik.h"
#include "engines/kit/readers.h"

namespace kpz::report {

namespace ho = kit::handover;

inline constexpr int kMaxReportLayers = 25;
inline constexpr int kMaxLoadRows = 50;
inline constexpr int kMaxOtherForces = 5;
inline constexpr int kForceNameBytes = 20;

// The run-wide values the section writers read. The linking program fills it:
// EPPRINT from the DOATSU.SIK header, the anchorage report from its own header.
struct EarthPressureReportHeader {
  ho::DoatsuSikHeader file{};
  double residual_water_pressure = 0.0;  // pw of the page being written
  int traction_combined = 0;             // anchorage report only
  // Anchorage report: each table's δ is the entered angle (no factor applies)
  // and both sides' surface is the ground behind the wall.
  bool anchorage_tables = false;
  int hydrodynamic_written = 0;          // set once a seismic page wrote hydrodynamic pressure
};

// Reads the six header lines.
void read_doatsu_header(kit::LineReader& file, EarthPressureReportHeader& header);

// Reads one block of the given kind, situation and sub-case; the record is the
// block's alternative of SikBlock::data.
ho::DganmaBlock read_dganma_block(kit::LineReader& file, int situation, int sub_case);
ho::ShindoBlock read_shindo_block(kit::LineReader& file, int sub_case);
ho::DoatsuBlock read_doatsu_block(kit::LineReader& file, int situation, int sub_case);
ho::DosuiBlock read_dosui_block(kit::LineReader& file, int sub_case);
ho::KajyuBlock read_kajyu_block(kit::LineReader& file, int situation, int sub_case);
ho::EtcBlock read_etc_block(kit::LineReader& file, int situation, int sub_case);

// The first max_bytes bytes of a CP932 text, cut on a character boundary.
std::string cut_cp932(const std::string& text, std::size_t max_bytes);

// The texts of the error boxes.
std::string doatsu_ended_text();
std::string doatsu_over_room_text();

}  // namespace kpz::report
