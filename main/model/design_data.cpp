/*
 * Builds the shared design record on first call; counts nonzero picks.
 */
#include "main/model/design_data.h"

namespace kpz {

DesignData& design_data()
{
    static DesignData instance;
    return instance;
}

std::int16_t count_pick_entries(const PickList& picks)
{
    std::int16_t count = 0;
    // The last element stays out of the count.
    for (int i = 0; i < kPickListSize - 1; ++i) {
        if (picks[i] != 0) ++count;
    }
    return count;
}

}  // namespace kpz
