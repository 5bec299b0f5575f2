// The installed negative-friction forms: the check the page states above the
// layer table must be the one its verdict form computes and prints below it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "reports/common/page_reader.h"

namespace kpz::report {
namespace {

std::string form_text(const std::string& name) {
  std::string text;
  for (const std::string& line :
       read_decoded_lines(std::filesystem::path(KPZ_BIN_DIR) / "forms" / name).value_or(std::vector<std::string>{}))
    text += line + "\n";
  return text;
}

// The verdict forms of steel pipe, H-steel and cast-in-place piles compare P with
// Rtd = γt·Rt − γn·Rnf and with fcd·A − γn·Rnf; the statement every method places
// (CW_SYM01) must read the same, not P + γn·Rnf ≦ Rtd with another Rtd.
TEST(NegativeFrictionForms, StatedCheckIsTheOneTheVerdictComputes) {
  const std::string tip = "R$Std$Z = γ$St$Z・R$St$Z - γ$Sn$Z・R$Snf$Z";
  const std::string body = "f$Scd$Z・A - γ$Sn$Z・R$Snf$Z";
  const std::string stated = form_text("CW_SYM01.PFM");
  ASSERT_FALSE(stated.empty());
  EXPECT_NE(stated.find("P ≦ " + tip), std::string::npos) << stated;
  EXPECT_NE(stated.find("P ≦ " + body), std::string::npos) << stated;
  EXPECT_EQ(stated.find("P + γ"), std::string::npos) << stated;
  for (const char* verdict : {"CW_SYM24.PFM", "CH_SYM24.PFM", "CC_SYM24.PFM"}) {
    SCOPED_TRACE(verdict);
    const std::string text = form_text(verdict);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find(tip), std::string::npos);
    EXPECT_NE(text.find(body), std::string::npos);
  }
}

}  // namespace
}  // namespace kpz::report
