// HIKAEBAN.DAT, the tie forces the anchorage engine hands to the anchor-slab
// design. Promise: the reader refuses with a cause or gives a record with one or
// two design situations; the design of a record read either stops with a
// BanCheckError or gives an object with a bar size for every present state,
// and its report page can be built.

#include "main/anchorslab/anchor_slab_design.h"
#include "main/anchorslab/rptq7000.h"
#include "fuzz_support.h"
#include "main/model/app_state.h"

#include <cstdlib>

using namespace kpz;

namespace {

HikaebanJkRecord slab(bool limit_state) {
  HikaebanJkRecord s;
  s.section_method = limit_state ? 1 : 0;
  s.material_factor_rebar = {1.0, 1.0, 0};
  s.material_factor_concrete = {1.3, 1.0, 0};
  s.rebar_grade = 4;
  s.concrete_strength = 24;
  s.slab_top = 1.0;
  s.slab_bottom = -1.0;
  s.thickness = 0.5;
  s.cover = {7, 7, 0};
  s.pitch = {250, 250, 0};
  for (auto& row : s.load_factor) row.fill(1.0);
  s.member_factor_bending = {1.1, 1.1, 1.1, 0};
  s.member_factor_shear = {1.3, 1.3, 1.3, 0};
  s.structure_factor = {1.1, 1.1, 1.0, 0};
  s.crack_width_factor = 0.005;
  s.crack_check_code = 1;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool headless = [] { return setenv("KPZ_HEADLESS", "1", 1) == 0; }();
  (void)headless;
  // The first byte picks the method.
  const bool limit_state = size > 0 && (data[0] & 1);
  const auto file = fuzz::scratch() / "HIKAEBAN.DAT";
  fuzz::write_input(file, size > 0 ? fuzz::as_text(data + 1, size - 1) : std::string_view());
  std::string error;
  const auto dat = read_hikaeban_dat(file, error);
  if (!dat) {
    fuzz::check(!error.empty(), "HIKAEBAN.DAT refused without a cause");
    return 0;
  }
  fuzz::check(dat->situations == 1 || dat->situations == 2, "HIKAEBAN.DAT read with a bad situation count");
  const HikaebanJkRecord record = slab(limit_state);
  try {
    const auto design = design_anchor_slab(record, *dat);
    fuzz::check(design.has_value(), "the table strength was refused");
    for (int d = 0; d < 2; ++d)
      for (int s = 0; s < 3; ++s) {
        if (!design->state_present(s)) continue;
        const bool there = limit_state ? design->cg[d][s] != nullptr : design->cs[d][s] != nullptr;
        fuzz::check(there, "a present state has no result");
      }
    const auto lines = rptq7000_lines(*design, record, {"A", "", "0", "0", "0", "0", "0", "0"});
    fuzz::check(lines.size() > 2, "the report page is empty");
  } catch (const BanCheckError&) {
  }
  return 0;
}
