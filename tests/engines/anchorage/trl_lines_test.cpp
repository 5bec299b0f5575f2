// HIKAE.TRL's line forms, written out by hand from their format strings.

#include "engines/anchorage/trl_lines.h"

#include <gtest/gtest.h>

namespace {

namespace trl = kpz::hke::trl;

// The strings pin how each writer treats its index: hbnf(2) prints HBNF3 and hsgm(0) prints HSGM1,
// so those count from 0 and add one, while hdnmn_section prints its first argument unchanged. A
// reader of the file depends on these numbers, so the two habits must not be unified.
TEST(HikaeTrlLines, EveryForm) {
  // 145.25 is exact in binary, so one decimal meets a true tie and prints 145.2, as 151.25 prints
  // 151.2 below. 200.04 shows what the last argument of hsgm changes: 200.0 with false, 200.040
  // with true.
  const double hsgm_values[5] = {12.3456, 145.25, 200.04, 1.5, 5.0};
  const std::pair<std::string, std::string> cases[] = {
      {trl::hkesw(0, 1), "HKESW,0,1\r\n"},
      {trl::httrl(1), "HTTRL,1\r\n"},
      {trl::hkswt(1), "HKSWT,1\r\n"},
      {trl::hbnf(2, 123.4564, 99.5), "HBNF3,123.456,99.500\r\n"},
      {trl::hdnmn_section(2, 1520.6, "SP-III"), "HDNMN,2,1521,\"SP-III\"\r\n"},
      // Names are the catalogue's CP932 bytes and pass unchanged (octal escapes): SP-ⅡA, SP-ⅣA, φ600.0, ＳＰ－Ｗ.
      {trl::hdnmn_section(2, 874.0, "SP-\207\125A"), "HDNMN,2,874,\"SP-\207\125A\"\r\n"},
      {trl::hdnmn_section(2, 2270.0, "SP-\207\127A"), "HDNMN,2,2270,\"SP-\207\127A\"\r\n"},
      {trl::hdnmn_section(1, 2432.0, "\203\323600.0 x t 9.0"), "HDNMN,1,2432,\"\203\323600.0 x t 9.0\"\r\n"},
      {trl::hdnmn_section(2, 1000.0, "\202\162\202\157\201\174\202\166"),
       "HDNMN,2,1000,\"\202\162\202\157\201\174\202\166\"\r\n"},
      {trl::hdnmn_pile(151.25, "\203\323600"), "HDNMN,1,151.2,\"\203\323600\"\r\n"},
      {trl::hsgm(0, hsgm_values, false), "HSGM1,12.346,145.2,200.0,1.500,5.000\r\n"},
      {trl::hsgm(1, hsgm_values, true), "HSGM2,12.346,145.2,200.040,1.500,5.000\r\n"},
      {trl::t_len(14.2, 15.7, 0.0, 16.0), "T_LEN,14.200,15.700,0.000,16.000\r\n"},
      {trl::hneir(-10.5, -11, -12, 3), "HNEIR,-10.500,-11.000,-12.000,3.000\r\n"},
      {trl::hneir_piles(-20, -22), "HNEIR,-20.000,-22.000,0.0,0.0\r\n"},
      {trl::hsjsw(1, 0, 1), "HSJSW,1,0,1\r\n"},
      {trl::hsij(0, true, 1, 2, true, 3, 4), "HSIJ1,1.000000,2.000000,3.000000,4.000000\r\n"},
      {trl::hsij(1, true, 1, 2, false, 3, 4), "HSIJ2,1.000000,2.000000,0.0,0.0\r\n"},
      {trl::hsij(2, false, 1, 2, true, 3, 4), "HSIJ3,0.0,0.0,3.000000,4.000000\r\n"},
      {trl::hsij(2, false, 1, 2, false, 3, 4), ""},
      {trl::hnega(500.1, 600.2, 700.3), "HNEGA,500.100000,600.200000,500.100000,700.300000\r\n"},
      {trl::kh_hfsdt_value(1.25), "1.250000\r\n"},
      {trl::nrtfuhkb_level(-3.2), "-3.200\r\n"},
  };
  // The whole string is compared, CR LF included, so a changed decimal count fails as surely as a
  // changed value. EXPECT lets the loop go on, and one run lists every form that differs.
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

}  // namespace
