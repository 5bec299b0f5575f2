// The result files the seismic-coefficient trials read at every step: the first
// byte chooses which file the rest replaces (the others are the example's), the
// last the project's shape. Promise: nothing breaks; a step either gives a row
// of as many cells as the header or names what it missed.

#include "fuzz_support.h"
#include "main/catalogues/gamma.h"
#include "main/runs/seismic_trial.h"

using namespace kpz;

namespace {

const char* const kFiles[] = {"NEIRE.TRL", "HIKAE.TRL", "TAIHARA.TRL", "KH_TFSDT.DAT", "KH_HFSDT.DAT", "RESULT.TXT"};

void restore_examples() {
  const auto& dir = fuzz::scratch();
  fuzz::write_input(dir / "NEIRE.TRL", "ZDNMN,0,306,\"SP\"\r\nZSGM2,634.776,862.8,295.0\r\n");
  fuzz::write_input(dir / "HIKAE.TRL",
                    "HDNMN,0,689,\"SP\"\r\nHSGM2,1,2,3,4,5\r\nHSGM2,6,7,8,9,10\r\nHNEIR,-3.3,-3.3,1,5\r\n"
                    "HBNF2,511.9,532.1\r\nHSJSW,1,1,1\r\nHSIJ2,1,2,3,4\r\nHNEGA,1,2,3,4\r\n");
  fuzz::write_input(dir / "TAIHARA.TRL", "T_ELM,25,415.48\r\nT_TA2,1,2,3,4,5\r\nRSGM2,0,1,2,3\r\nRSGM2,1,1,2,3\r\n");
  fuzz::write_input(dir / "KH_TFSDT.DAT", "1.99 1.28\r\n");
  fuzz::write_input(dir / "KH_HFSDT.DAT", "2923\r\n2923\r\n0.02\r\n0.02\r\n145.9\r\n220.8\r\n");
  fuzz::write_input(dir / "RESULT.TXT", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto& dir = fuzz::scratch();
  restore_examples();
  fuzz::write_input(dir / kFiles[data[0] % 6], fuzz::as_text(data + 1, size - 1));
  const std::uint8_t shape = data[size - 1];
  DesignData d;
  d.SekkeiJk.anchorage_type = static_cast<std::int16_t>(shape % 4);
  d.SekkeiJk.embedment_method = static_cast<std::int16_t>((shape >> 2) % 3);
  d.TaiJk.wale_present = {static_cast<std::int16_t>((shape >> 4) & 1), static_cast<std::int16_t>((shape >> 5) & 1),
                          0};
  d.TaiJk.tie_type = static_cast<std::int16_t>((shape >> 6) & 1);

  TrialReadings r;
  if (read_trial_results(dir, d, r).empty())
    fuzz::check(trial_data_row(d, 0.1, r).size() == trial_header_rows(d)[2].size(), "row off its header");
  moment_summary_lines(d, r);

  ProposedTrialReadings p;
  std::string error = read_proposed_sections(dir, d, p);
  if (error.empty()) error = read_frame_result(dir / "RESULT.TXT", dir / "ERROR.txt", d, shape & 1 ? 1 : 2, p);
  ProposedTrialValues v;
  // Slabs never reach the proposed table (their header names columns no row fills).
  const bool slab = d.SekkeiJk.anchorage_type == 1 || d.SekkeiJk.anchorage_type == 3;
  if (error.empty() && proposed_design_values(d, GammaJkRecord{}, p, v).empty() && !slab)
    fuzz::check(proposed_data_row(d, 0.1, v).size() == proposed_header_rows(d)[2].size(), "proposed row off its header");
  return 0;
}
