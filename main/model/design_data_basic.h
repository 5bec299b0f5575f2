#pragma once
// Design data shared conventions and the basic conditions (SekkeiJk, SindoJk).
//
// Conventions every record follows:
// - switches are int16 holding 1 (yes) or 0 (no);
// - a choice is an int16 holding a fixed code that files store: never renumber;
// - arrays over design states: [0] persistent, [1] variable (level-1 earthquake),
//   [2] where present variable (tractive force of a ship); arrays by side:
//   [0] active (land) side, [1] passive (sea) side;
// - elements beyond those in use are spare: they stay 0 and no file stores them;
// - a default-constructed record holds zeros and empty texts; the values of a
//   new project come from the template project file, never from code.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kpz {

// T[n,m] of the design data: first index 0..n-1, second 0..m-1.
template <class T, std::size_t N, std::size_t M>
using Array2 = std::array<std::array<T, M>, N>;

// Index of the design-state arrays.
enum DesignState : int {
    kStatePersistent = 0,
    kStateSeismic = 1,
    kStateTraction = 2,
};

// Index of the side arrays.
enum Side : int {
    kSideActive = 0,
    kSidePassive = 1,
};

// Basic design conditions.
struct SekkeiJkRecord {
    enum DesignStandard : std::int16_t { kPortStandard = 0, kFishingPortStandard = 1 };
    enum AnchorageType : std::int16_t {
        kAnchorPile = 0,        // "控え矢板・直杭"
        kAnchorSlab = 1,        // "控え版"
        kCoupledPiles = 2,      // "控え組杭"
        kAnchorPileShort = 3,   // "控え矢板・直杭(長杭とみなし得ない)", seismic trial mode only
    };
    enum EmbedmentMethod : std::int16_t { kFreeEarthSupport = 0, kDeflectionCurve = 1, kRowe = 2 };
    enum GroundType : std::int16_t { kSandyGround = 0, kClayeyGround = 1 };
    enum DeflectionFactorItems : std::int16_t { kEmbedmentItems = 0, kStressItems = 1 };
    // clay_active_method: 0 compare both formulas, 1 "Pa=Σγh+w-2cのみ", 2 "Pa=Kc(Σγh+w)のみ".
    enum ClayActiveMethod : std::int16_t { kClayCompare = 0, kClayMinus2c = 1, kClayKc = 2 };
    enum ArbitraryEpInput : std::int16_t { kEpComputed = 0, kEpGiven = 1 };
    // rounding_method: 0 half to even (JIS Z8401 rule A), 1 half up (rule B).
    enum RoundingMethod : std::int16_t { kRoundHalfEven = 0, kRoundHalfUp = 1 };
    // residual_water_mode: 0 2/3(HWL-LWL)+LWL, 1 1.0(HWL-LWL)+LWL, 2 water_levels[2].
    enum ResidualWaterMode : std::int16_t { kRwlTwoThirds = 0, kRwlFull = 1, kRwlGiven = 2 };

    std::int16_t design_standard = 0;
    std::int16_t anchorage_type = 0;
    std::int16_t embedment_method = 0;
    std::int16_t review_persistent = 0;   // always 1 once the page is stored
    std::int16_t review_seismic = 0;
    std::int16_t review_traction = 0;
    double water_unit_weight = 0;         // kN/m3
    std::int16_t ground_type = 0;
    std::int16_t deflection_factor_items = 0;
    std::array<double, 3> surcharge_active{};               // kN/m2, by state [0], [1]
    std::array<double, 3> surcharge_passive{};              // kN/m2, by state [0], [1]
    std::array<double, 3> clay_failure_angle_persistent{};  // degrees, by side
    std::array<double, 3> clay_failure_angle_variable{};    // degrees, by side
    std::int16_t clay_active_method = 0;
    std::array<double, 3> wall_friction_persistent{};       // δ on the front wall, by side
    std::array<double, 3> wall_friction_variable{};
    std::array<double, 3> anchor_wall_friction_persistent{}; // δ on the anchorage, by side
    std::array<double, 3> anchor_wall_friction_variable{};
    double consolidation_ratio = 0;       // Kc
    std::int16_t arbitrary_ep_input = 0;
    std::int16_t rounding_method = 0;
    double traction_force = 0;            // kN per bollard
    std::int16_t traction_tie_count = 0;
    std::int16_t traction_anchor_check = 0;
    std::array<double, 4> water_levels{}; // [0] H.W.L., [1] L.W.L., [2] given R.W.L.; [3] spare
    std::int16_t residual_water_mode = 0;
    double superstructure_top = 0;        // a
    double sheet_pile_top = 0;            // b
    double tie_level = 0;                 // c
    double anchor_top_to_tie = 0;         // d (a length, not a level)
    std::array<double, 3> seabed_level{}; // by state [0], [1]
    double seabed_slope = 0;              // degrees
    double cohesion_ref_level = 0;
    double calc_bottom_level = 0;
};

// Variable situation and seismic coefficients.
struct SindoJkRecord {
    enum KhInputMode : std::int16_t { kKhDirect = 0, kKhFromFactors = 1 };
    // kh_rounding, apparent_kh_rounding: list positions.
    enum KhRounding : std::int16_t { kKhRoundHalfUp = 0, kKhRoundToHalf = 1 };
    // apparent_kh_mode: 0 direct, 1 general formula γ/(γ-10)·k, 2 二建, 3 荒井・横井.
    enum ApparentKhMode : std::int16_t {
        kApparentDirect = 0, kApparentGeneral = 1, kApparentNiken = 2, kApparentAraiYokoi = 3,
    };
    // rwl_kh_treatment, lwl_kh_treatment: 0 air above / apparent below, 1 air both.
    enum LevelKhTreatment : std::int16_t { kAirAboveApparentBelow = 0, kAirBoth = 1 };
    // clay_seismic_formula: 0 compare formula 1 and 2, 1 formula 1 only, 2 formula 2 only.
    enum ClaySeismicFormula : std::int16_t { kFormulaCompare = 0, kFormula1 = 1, kFormula2 = 2 };
    // clay_seismic_method between the sea bed and 10 m below it:
    // 0 intensity interpolated (lower limits), 1 apparent kh above and below,
    // 2 apparent kh interpolated, 3 intensity interpolated (both limits).
    enum ClaySeismicMethod : std::int16_t {
        kInterpolateLower = 0, kApparentBoth = 1, kInterpolateKh = 2, kInterpolateBoth = 3,
    };
    // hydrodynamic_switch is 1 or 2, never 0.
    enum HydrodynamicSwitch : std::int16_t { kHydrodynamicActs = 1, kHydrodynamicNone = 2 };
    // negative_root_method: list positions.
    enum NegativeRootMethod : std::int16_t {
        kNegDefaultAngle = 0, kNegOkabe = 1, kNegPersistentFormula = 2, kNegSigmaGammaH = 3,
    };

    std::int16_t kh_input_mode = 0;
    double design_kh = 0;
    std::int16_t kh_rounding = 0;
    std::array<double, 4> kh_factors{};   // [0] regional, [1] ground type, [2] importance; [3] spare
    std::int16_t apparent_kh_mode = 0;
    double apparent_kh = 0;
    std::int16_t apparent_kh_rounding = 0;
    std::int16_t rwl_kh_treatment = 0;
    std::int16_t lwl_kh_treatment = 0;
    std::int16_t clay_seismic_formula = 0;
    std::int16_t clay_seismic_method = 0;
    std::int16_t hydrodynamic_switch = 0;
    std::int16_t negative_root_method = 0;
    std::int16_t seismic_passive_angle_method = 0;
    std::int16_t clay_compare_upper = 0;
    std::int16_t clay_compare_lower = 0;
    std::int16_t kh_digits = 0;           // number of decimals, 2 or 3 (not a list position)
};

}  // namespace kpz
