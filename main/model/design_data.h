#pragma once
// The design data of KPZMAIN: one record per input group, as the project file,
// the condition-file writers and the input pages address them
// (design_data().YaitaJk.section_mode). ProjectInfo, AppState and RunFlags live
// in shell/app_state.h; the section catalogues in catalogues/catalogues.h.

#include "main/model/design_data_basic.h"
#include "main/model/design_data_ground.h"
#include "main/model/design_data_members.h"

namespace kpz {

struct DesignData {
    SekkeiJkRecord SekkeiJk;
    SindoJkRecord SindoJk;
    YaitaJkRecord YaitaJk;
    TaiJkRecord TaiJk;
    HikaeJkRecord HikaeJk;
    FusyokuJkRecord FusyokuJk;
    HikaebanJkRecord HikaebanJk;
    HikaekumiJkRecord HikaekumiJk;
    DosouJkRecord DosouJk;
    GairyokuJkRecord GairyokuJk;
    NdatsJkRecord NdatsJk;
};

// The one instance of the main program. Tests make their own DesignData.
DesignData& design_data();

// Number of nonzero entries among elements 0..99 of a pick list (a zero entry
// does not end the count): how the reader derives the pick counts.
std::int16_t count_pick_entries(const PickList& picks);

}  // namespace kpz
