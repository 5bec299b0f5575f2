#include "engines/embedment/stress.h"

#include <cmath>

#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"

namespace kpz::emb {

void calc_virtual_seabed_reaction(bool rounding, LoadTable& reaction, double virtual_seabed_depth) {
  auto r3 = [rounding](double x) { return rounding ? kit::round_to_decimals(x, 3) : x; };
  // A virtual seabed at the tie leaves no span to carry the loads.
  if (std::fabs(virtual_seabed_depth) < 0.00001)
    kit::stop_with_error("(ERROR)-仮想海底面がタイ材取付位置にあるため矢板反力が計算できません.");
  reaction.totals[2] = virtual_seabed_depth;
  reaction.bottom_reaction = r3(reaction.totals[4] / reaction.totals[2]);
  reaction.tie_reaction = r3(reaction.totals[1] - reaction.bottom_reaction);
  reaction.top_term = r3(-reaction.rows[0].depth[0]);
}

}  // namespace kpz::emb
