/*
 * Turns the header and case records into text and back through one layout template per record, so
 * writing and reading share the same field order. The whole-file writer joins the texts of the
 * single-record writers, and the reader repeats the case layout until the input ends.
 */
#include "engines/kit/handover/doatsu_ecj.h"

namespace kpz::kit::handover {
namespace {

template <class IO>
void header_layout(IO& io, DoatsuEcjHeader& h) {
  io.line(h.situations, h.traction_flag, h.superstructure_top);
}

template <class IO>
void case_layout(IO& io, DoatsuEcjCase& c) {
  io.line(c.pressure_above, c.pressure_below, c.residual_water);
  io.line(c.unit_weight, c.active_coefficient);
}

}  // namespace

std::string write_doatsu_ecj_header(const DoatsuEcjHeader& header) {
  return write_with(header, [](auto& io, DoatsuEcjHeader& h) { header_layout(io, h); });
}

std::string write_doatsu_ecj_case(const DoatsuEcjCase& c) {
  return write_with(c, [](auto& io, DoatsuEcjCase& r) { case_layout(io, r); });
}

std::string write_doatsu_ecj(const DoatsuEcjFile& file) {
  std::string out = write_doatsu_ecj_header(file.header);
  for (const DoatsuEcjCase& c : file.cases) out += write_doatsu_ecj_case(c);
  return out;
}

DoatsuEcjFile read_doatsu_ecj(LineReader& file) {
  LayoutReader io(file);
  DoatsuEcjFile result;
  header_layout(io, result.header);
  while (!io.ended()) {
    DoatsuEcjCase c;
    case_layout(io, c);
    // The end is checked again because it may be met inside the case; such a partly filled record
    // is dropped.
    if (!io.ended()) result.cases.push_back(c);
  }
  return result;
}

}  // namespace kpz::kit::handover
