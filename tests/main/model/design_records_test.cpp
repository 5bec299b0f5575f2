/*
 * Pins the shape of the design records. Array sizes and stored codes are checked at compile time,
 * so a wrong one stops the build; default values, the single global instance and the counting of
 * pick lists are checked at run time. The global-instance test changes shared state and must put
 * it back, because other tests in the process see the same object.
 */
#include "main/model/design_data.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kpz {
namespace {

// The array sizes are part of the project-file contract.
static_assert(std::tuple_size_v<decltype(YaitaJkRecord::steel_picks)> == 101);
static_assert(std::tuple_size_v<decltype(YaitaJkRecord::moment_levels)> == 101);
static_assert(std::tuple_size_v<decltype(YaitaJkRecord::pipe_piles)> == 7);
static_assert(std::tuple_size_v<decltype(HikaeJkRecord::h_piles)> == 7);
static_assert(std::tuple_size_v<decltype(TaiJkRecord::wale_selected)> == 101);
static_assert(std::tuple_size_v<decltype(TaiJkRecord::rod_yield_stress)> == 4);
// value_type of the outer array is its row type, so this line and the one before it fix a table of
// 4 rows by 3 columns.
static_assert(std::tuple_size_v<decltype(TaiJkRecord::rod_yield_stress)::value_type> == 3);
static_assert(std::tuple_size_v<decltype(DosouJkRecord::active_layers)> == 16);
static_assert(std::tuple_size_v<decltype(GairyokuJkRecord::seismic_forces)> == 4);
static_assert(std::tuple_size_v<decltype(HikaekumiJkRecord::bearing_values)> == 11);
static_assert(std::tuple_size_v<decltype(HikaebanJkRecord::load_factor)::value_type> == 4);
static_assert(std::tuple_size_v<decltype(NdatsJkRecord::grid_set_a)> == 5);
static_assert(std::tuple_size_v<decltype(InpDatTable::level)> == 16);

// Codes that are neither 0-based nor contiguous: files store them as they are.
static_assert(YaitaJkRecord::kHatType == 9 && YaitaJkRecord::kPcPicked == 6);
static_assert(HikaeJkRecord::kHPiles == 7 && HikaeJkRecord::kPipePiles == 8);
static_assert(SindoJkRecord::kHydrodynamicActs == 1 && SindoJkRecord::kHydrodynamicNone == 2);
static_assert(HikaekumiJkRecord::kDriven == 1 && HikaekumiJkRecord::kCastInPlace == 4);
static_assert(HikaekumiJkRecord::kTipFinalDriving == 1 && HikaekumiJkRecord::kTipConcreteGoodGravel == 6);
static_assert(HikaebanJkRecord::kD51 == 13);

TEST(DesignRecords, FreshInstanceHoldsZerosAndEmptyTexts)
{
    // Declared without braces, so the zeros must come from the records themselves and not from
    // value-initialisation here. Where a size is asserted above, the probe reads the last element,
    // such as pipe_piles[6] of 7 or rod_yield_stress[3][2] of 4 by 3.
    DesignData data;
    EXPECT_EQ(data.SindoJk.hydrodynamic_switch, 0);
    EXPECT_EQ(data.HikaekumiJk.install_method, 0);
    EXPECT_EQ(data.YaitaJk.pipe_piles[6].joint_type, 0);
    EXPECT_EQ(data.TaiJk.rod_yield_stress[3][2], 0.0);
    EXPECT_EQ(data.NdatsJk.grid_set_b[4][2].passive_angle[15], 0.0);
    EXPECT_TRUE(data.GairyokuJk.persistent_forces[3].name.empty());
    EXPECT_EQ(data.DosouJk.replacement_layer_bearing[15].nsf_pull, 0);
}

TEST(DesignRecords, GlobalInstanceIsOneObject)
{
    // Written through one call and read back through another: the 2 returns only if both calls
    // reach the same object.
    design_data().SekkeiJk.anchorage_type = SekkeiJkRecord::kCoupledPiles;
    EXPECT_EQ(&design_data(), &design_data());
    EXPECT_EQ(design_data().SekkeiJk.anchorage_type, 2);
    design_data() = DesignData{};
}

TEST(DesignRecords, PickCountCountsNonzeroEntriesUpTo99)
{
    struct Case {
        std::vector<std::pair<int, std::int16_t>> entries;
        int expected;
    };
    const Case cases[] = {
        {{}, 0},
        {{{0, 5}, {1, 7}}, 2},
        {{{0, 5}, {2, 7}}, 2},          // an entry after a zero still counts
        {{{3, 12}, {99, 4}}, 2},
        {{{0, 1}, {100, 9}}, 1},        // element 100 is never stored nor counted
        {{{0, -1}}, 1},                 // nonzero, whatever its sign
    };
    for (const Case& c : cases) {
        // The braces zero the whole list; entries a case does not name must be 0 or they would be
        // counted too.
        PickList picks{};
        for (auto [index, value] : c.entries) picks[index] = value;
        EXPECT_EQ(count_pick_entries(picks), c.expected);
    }
}

}  // namespace
}  // namespace kpz
