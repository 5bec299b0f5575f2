/*
 * Turns calculation results into fixed-format text records, each returned as a string for the
 * caller to write. Nearly all go through line(), which hands the format and the values to the kit
 * formatter; the two that carry a section name build the text and its line end themselves. Case
 * and pile data arrive as plain arguments, and no state is kept between calls.
 */
#include "engines/anchorage/trl_lines.h"

#include "engines/kit/output_file.h"
#include "platform/numfmt.h"

namespace kpz::hke::trl {

namespace {

// Every line is ASCII but for a section name, which stays the catalogue's CP932 bytes.
template <class... Args>
std::string line(const char* format, Args... args) {
  return kit::format_line(format, args...);
}

}  // namespace

std::string hkesw(int type, int flag) { return line("HKESW,%d,%d", type, flag); }
std::string httrl(int value) { return line("HTTRL,%d", value); }
std::string hkswt(int flag) { return line("HKSWT,%d", flag); }

std::string hbnf(int k, double resistance, double action) {
  return line("HBNF%d,%1.3lf,%1.3lf", k + 1, resistance, action);
}

std::string hdnmn_section(int category, double modulus, const std::string& name) {
  kit::check_result_values(modulus);
  // The name is joined on after formatting, so a percent sign in it can never be taken as part of
  // the format. The modulus is printed without decimals, so 873.6 becomes 874.
  return c_format("HDNMN,%d,%1.0lf,\"", category, modulus) + name + "\"\r\n";
}

std::string hdnmn_pile(double area, const std::string& name) {
  kit::check_result_values(area);
  return c_format("HDNMN,1,%1.1lf,\"", area) + name + "\"\r\n";
}

std::string hsgm(int k, const double (&v)[5], bool with_three_decimals) {
  // The flag changes only the third value: 12.3456 prints as 12.346 with it and as 12.3 without.
  const char* format = with_three_decimals ? "HSGM%d,%1.3lf,%1.1lf,%1.3lf,%1.3lf,%1.3lf"
                                           : "HSGM%d,%1.3lf,%1.1lf,%1.1lf,%1.3lf,%1.3lf";
  return line(format, k + 1, v[0], v[1], v[2], v[3], v[4]);
}

std::string t_len(double persistent, double seismic, double traction, double design) {
  return line("T_LEN,%1.3lf,%1.3lf,%1.3lf,%1.3lf", persistent, seismic, traction, design);
}

std::string hneir(double a, double b, double c, double d) { return line("HNEIR,%1.3lf,%1.3lf,%1.3lf,%1.3lf", a, b, c, d); }
std::string hneir_piles(double push_toe, double pull_toe) { return line("HNEIR,%1.3lf,%1.3lf,0.0,0.0", push_toe, pull_toe); }
std::string hsjsw(int push, int pull, int negative) { return line("HSJSW,%d,%d,%d", push, pull, negative); }

std::string hsij(int k, bool push, double push_load, double push_resistance, bool pull, double pull_load,
                 double pull_resistance) {
  // A case with neither pile checked gives an empty string, without even a line end, so appending
  // the result adds no record.
  if (push && pull) return line("HSIJ%d,%f,%f,%f,%f", k + 1, push_load, push_resistance, pull_load, pull_resistance);
  if (push) return line("HSIJ%d,%f,%f,0.0,0.0", k + 1, push_load, push_resistance);
  if (pull) return line("HSIJ%d,0.0,0.0,%f,%f", k + 1, pull_load, pull_resistance);
  return {};
}

std::string hnega(double load, double first_limit, double second_limit) {
  return line("HNEGA,%f,%f,%f,%f", load, first_limit, load, second_limit);
}

std::string kh_hfsdt_value(double value) { return line("%f", value); }
std::string nrtfuhkb_level(double level) { return line("%1.3lf", level); }

}  // namespace kpz::hke::trl
