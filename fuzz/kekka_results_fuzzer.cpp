// The trial-result files the calculation summary reads (NEIRE.TRL, HIKAE.TRL,
// TAIHARA.TRL). Promise: nothing breaks, every count matches its list, and the
// pages can be filled from whatever was read.

#include "fuzz_support.h"
#include "main/results/kekka_pages.h"

using namespace kpz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::as_text(data, size);
  KekkaResults r;
  apply_neire_trl(bytes, r);
  apply_hikae_trl(bytes, r);
  apply_taihara_trl(bytes, r);
  fuzz::check(r.wall_trials.size() == static_cast<std::size_t>(r.wall_trial_count), "wall count off its list");
  fuzz::check(r.anchor_trials.size() == static_cast<std::size_t>(r.anchor_trial_count), "anchor count off its list");
  fuzz::check(r.tie_trials.size() == static_cast<std::size_t>(r.tie_trial_count), "tie count off its list");
  for (const WaleSide& w : r.wales)
    fuzz::check(w.trials.size() == static_cast<std::size_t>(w.trial_count), "wale count off its list");
  fill_kekka_pages(r);
  return 0;
}
