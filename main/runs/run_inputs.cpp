/*
 * Writes the input files of a run in three stages and returns the error text of the first stage
 * that fails, so later stages are not started.
 */
#include "main/runs/run_inputs.h"

#include "main/catalogues/gamma.h"
#include "main/catalogues/project_binding.h"
#include "main/catalogues/user_sections.h"
#include "main/model/design_data.h"
#include "main/runs/cal_dat.h"
#include "main/runs/cal_hke.h"
#include "main/runs/cal_nir.h"
#include "main/runs/calc_chain.h"

namespace kpz {

std::string write_run_inputs(const std::filesystem::path& folder, bool show_warnings) {
  constexpr WriteKind kind = WriteKind::Exchange;
  if (!savefile(folder / "CAL_RQD.DAT", kind)) return "CAL_RQD.DAT を書き込めません。";
  // The braced list calls the four writers in order before the loop looks at a result, so an error
  // in the first does not keep the others from being tried.
  for (auto error : {write_gamma_file(folder / "CAL_GMMA.DAT", GammaJk, kind),
                     write_kouyaita_apd(folder / "KOUYAITA.APD", kind), write_pcyaita_apd(folder / "PCYAITA.APD", kind),
                     write_hroks_apd(folder / "HROKS.APD", kind)})
    if (!error.empty()) return error;
  if (show_warnings) show_material_warnings(design_data());
  for (auto error : {write_cal_dat(folder / "CAL_DAT.DAT"), write_cal_nir(folder / "CAL_NIR.DAT"),
                     write_cal_hke(folder / "CAL_HKE.DAT")})
    if (!error.empty()) return error;
  return {};
}

}  // namespace kpz
