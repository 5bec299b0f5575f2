#pragma once
// The leading value block of FRAMESOL's result file, one number per line: D (only
// in a trial over the embedment), M1, M2, U1, T, Ma, Mb (coupled piles only), U2,
// Na and Nb (coupled piles only). Lines that begin with "$" are skipped.

#include <optional>
#include <string_view>

namespace kpz::frame {

struct FrameValues {
  double embedment = 0;  // D
  double m1 = 0, m2 = 0, u1 = 0, tie = 0, ma = 0, mb = 0, u2 = 0, na = 0, nb = 0;
};

// nullopt when the block ends early or a line does not start with a number: a
// short or garbled file must not pass for results.
std::optional<FrameValues> parse_frame_values(std::string_view bytes, bool with_embedment, bool coupled_piles);

}  // namespace kpz::frame
