#pragma once
// The TrlRecord lines of HIKAE.TRL and the values of KH_HFSDT.DAT and
// NRTFUHKB.DAT: key, comma, values, as CP932 bytes with CR LF. The tie and wale
// lines of TAIHARA.TRL are written where the members are chosen.

#include <string>

namespace kpz::hke::trl {

std::string hkesw(int anchorage_type, int traction_anchorage_flag);
std::string httrl(int value);
std::string hkswt(int short_pile_flag);
// Anchor slab, case k = 0, 1, 2: factored passive resistance, design action.
std::string hbnf(int k, double resistance, double action);
// Anchor pile: one per candidate section tried. Names are CP932 bytes, written as they are.
std::string hdnmn_section(int category, double modulus, const std::string& name);
// Coupled piles: one per pile, the corroded area in cm2.
std::string hdnmn_pile(double area, const std::string& name);
// Case k = 0, 1, 2 of the section above; with_three_decimals: anchor pile of
// section category 2 or 4, whose third value has three decimals.
std::string hsgm(int k, const double (&values)[5], bool with_three_decimals);
std::string t_len(double persistent, double seismic, double traction, double design);
std::string hneir(double a, double b, double c, double d);
std::string hneir_piles(double push_toe, double pull_toe);
std::string hsjsw(int push_checked, int pull_checked, int negative_friction);
// Case k = 0, 1, 2; a pile not checked is written as "0.0,0.0".
std::string hsij(int k, bool push_checked, double push_load, double push_resistance, bool pull_checked,
                 double pull_load, double pull_resistance);
std::string hnega(double load, double first_limit, double second_limit);

std::string kh_hfsdt_value(double value);
std::string nrtfuhkb_level(double level);

}  // namespace kpz::hke::trl
