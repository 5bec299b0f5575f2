#pragma once
// Design data of the structural members: front wall (YaitaJk), tie members and
// wales (TaiJk), anchor sheet pile or vertical pile (HikaeJk), corrosion (FusyokuJk).

#include "main/model/design_data_basic.h"

namespace kpz {

// Size of a catalogue pick list; entries 0..99 can be stored, 100 never is.
inline constexpr int kPickListSize = 101;
// Size of the moment-level arrays; at most 49 levels are in use.
inline constexpr int kMomentLevelSize = 101;
inline constexpr int kMaxMomentLevels = 49;
// Rows of the pipe and H-pile tables: 0..5 in use, 6 spare.
inline constexpr int kPileRowSize = 7;
inline constexpr int kPileRowsInUse = 6;
// Size of the wale selection flags (0 = select-all row, 1..100 catalogue entries).
inline constexpr int kWaleFlagSize = 101;

using PickList = std::array<std::int16_t, kPickListSize>;

// Steel pipe sheet pile of the front wall (section mode 3). In use when diameter
// and thickness are both at least 0.001; a cleared row has joint_type 1.
// Other names for these fields: outer_diameter = diameter, wall_thickness =
// thickness, inertia = i, section_modulus = z (the same holds for KokanKuiRow).
struct KokanYaitaRow {
    // joint_type: 0 spacing given, 1 L-T [L-65×65×8], 2 P-T, 3 P-P,
    // 4 L-T [L-75×75×9], 5 L-T [L-100×75×10].
    enum JointType : std::int16_t {
        kJointSpacingGiven = 0, kJointLT65 = 1, kJointPT = 2, kJointPP = 3,
        kJointLT75 = 4, kJointLT100 = 5,
    };
    double diameter = 0;        // mm
    double thickness = 0;       // mm
    std::int16_t joint_type = 0;
    double joint_spacing = 0;   // mm
    double i = 0;               // cm4/m
    double z = 0;               // cm3/m
    double area = 0;            // cm2/m
};

// Front sheet pile.
struct YaitaJkRecord {
    // section_mode: 7 and 8 are not used.
    enum SectionMode : std::int16_t {
        kUType = 0,            // "Ｕ形矢板"
        kZType = 1,            // "Z形矢板"
        kSteelPicked = 2,      // "矢板任意指定"
        kSteelPipe = 3,        // "鋼管矢板指定"
        kPcJisSaltResistant = 4, // "ＰＣ矢板(JIS準拠品)［塩対］"
        kPcJis = 5,            // "ＰＣ矢板(JIS)"
        kPcPicked = 6,         // "ＰＣ矢板任意指定"
        kHatType = 9,          // "ハット形矢板"
    };
    // u_pile_type: 3 appears only in files before version 15 (hat type, read as mode 9).
    enum UPileType : std::int16_t { kImproved = 0, kGeneral = 1, kWide = 2, kLegacyHat = 3 };
    // grade: 0 "SYW295 , SKY400", 1 "SYW390 , SKY490", 2 "SYW430".
    enum Grade : std::int16_t { kGrade295 = 0, kGrade390 = 1, kGrade430 = 2 };
    // safety_factor_switch: 0 sandy soil F = 1.5, 1 clayey soil F = 1.2.
    enum SafetyFactorSwitch : std::int16_t { kSandyF15 = 0, kClayeyF12 = 1 };
    // moment_range_start: 0 top of the superstructure, 1 tie fixing point.
    enum MomentRangeStart : std::int16_t { kFromSuperstructureTop = 0, kFromTieLevel = 1 };
    // moment_range_end: 0 virtual sea bed, 1 design sea bed.
    enum MomentRangeEnd : std::int16_t { kToVirtualSeabed = 0, kToDesignSeabed = 1 };
    // mmax_tie_correction: 0 properties before corrosion, 1 after.
    enum MmaxTieCorrection : std::int16_t { kBeforeCorrosion = 0, kAfterCorrosion = 1 };
    // virtual_seabed_method: 0 balance of intensities, 1 given level.
    enum VirtualSeabedMethod : std::int16_t { kVirtualBalance = 0, kVirtualGiven = 1 };

    std::int16_t section_mode = 0;
    std::int16_t u_pile_type = 0;
    std::int16_t grade = 0;
    double young_modulus = 0;            // kN/mm2, A of A × 10^B
    std::int16_t digits = 0;             // B; the project file stores 0 in its place
    std::array<double, 3> yield_stress{}; // N/mm2: [0] used by the design, [1] stored only
    std::int16_t safety_factor_switch = 0;
    std::array<double, 3> fes_safety_factor{};        // by state [0], [1]
    std::array<double, 3> deflection_safety_factor{}; // by state [0], [1]
    std::int16_t moment_range_start = 0;
    std::int16_t moment_range_end = 0;
    double rowe_subgrade_modulus = 0;    // MN/m3
    std::int16_t mmax_tie_correction = 0;
    double embedment_rounding = 0;       // m
    std::int16_t embedment_depth_input = 0;
    double embedment_depth = 0;          // m
    std::int16_t virtual_seabed_method = 0;
    std::array<double, 3> virtual_seabed_level{};     // by state [0], [1]
    std::int16_t moment_level_count = 0;
    std::array<double, kMomentLevelSize> moment_levels{}; // depths below the range start, m
    std::int16_t steel_pick_count = 0;   // derived: nonzero entries of 0..99
    PickList steel_picks{};              // installed steel sheet piles, section mode 2
    std::int16_t steel_user_pick_count = 0;
    PickList steel_user_picks{};         // user-added steel sheet piles, section mode 2
    std::array<KokanYaitaRow, kPileRowSize> pipe_piles{}; // section mode 3
    std::int16_t pc_pick_count = 0;
    PickList pc_picks{};                 // installed PC sheet piles, section mode 6
    std::int16_t pc_user_pick_count = 0;
    PickList pc_user_picks{};            // user-added PC sheet piles, section mode 6
};

// Tie members and wales. The tie members chosen from the catalogue are kept as
// flags in TieCatalogue.lists (section catalogues), not here.
struct TaiJkRecord {
    // tie_type is also the index of the tie list in TieCatalogue.lists.
    enum TieType : std::int16_t { kTieRod = 0, kTieBar = 1, kTieCable = 2, kTieRope = 3 };
    // tie_grade (list position): 0 SS400, 1 SS490, 2 high-tensile 490,
    // 3 high-tensile 590, 4 high-tensile 690, 5 high-tensile 740.
    enum TieGrade : std::int16_t {
        kSS400 = 0, kSS490 = 1, kHT490 = 2, kHT590 = 3, kHT690 = 4, kHT740 = 5,
    };
    enum BurdenWidthMode : std::int16_t { kBurdenGiven = 0, kBurdenFromPiles = 1 };
    // tensile_load_handling: 0 treated as persistent, 1 treated as variable.
    enum TensileLoadHandling : std::int16_t { kAsPersistent = 0, kAsVariable = 1 };
    // Index of wale_moment_divisor and wale_present.
    enum WaleSide : int { kWaleFront = 0, kWaleAnchor = 1 };

    std::int16_t tie_type = 0;
    std::int16_t tie_grade = 0;
    std::int16_t burden_width_mode = 0;
    double burden_width = 0;             // m
    std::int16_t burden_pile_count = 0;
    double tie_angle_section = 0;        // e, degrees
    double tie_angle_plan = 0;           // degrees
    std::int16_t old_format_flag = 0;    // decimals of the distance rounding in versions 0 and 1
    double distance_rounding = 0;        // m
    std::int16_t distance_input = 0;
    double distance = 0;                 // m
    Array2<double, 4, 3> rod_yield_stress{}; // N/mm2 [state 0..2, class 0 φ≦40, 1 φ＞40]
    std::array<double, 4> wale_yield_stress{}; // N/mm2 by state [0..2]
    std::array<std::int16_t, 4> tensile_load_handling{}; // by state [0..2]
    std::array<double, 3> wale_moment_divisor{};          // X of M = TL/X, by WaleSide
    std::array<std::int16_t, 3> wale_present{};           // by WaleSide
    std::array<std::int16_t, kWaleFlagSize> wale_selected{}; // [0] all, [j] HroksCatalogue entry j
};

// Steel pipe pile of the anchorage (section mode 8). legacy_value = spare.
struct KokanKuiRow {
    double diameter = 0;   // mm
    double thickness = 0;  // mm
    double i = 0;          // cm4
    double z = 0;          // cm3
    double spare = 0;      // stored and read back only
};

// H-steel pile of the anchorage (section mode 7). Other names: web_thickness = web,
// flange_thickness = flange, inertia = i, section_modulus = z, legacy_value = spare.
struct HKuiRow {
    double height = 0;     // H, mm
    double width = 0;      // B, mm
    double web = 0;        // t1, mm
    double flange = 0;     // t2, mm
    std::int32_t i = 0;    // cm4
    std::int32_t z = 0;    // cm3
    double spare = 0;      // stored and read back only
};

// Anchor sheet pile or vertical pile.
struct HikaeJkRecord {
    // pile_embedment_method: 0 C-type ground, 1 S-type ground, 2 Chang's method.
    enum PileEmbedmentMethod : std::int16_t { kCGround = 0, kSGround = 1, kChang = 2 };
    // section_mode: 3 is not used.
    enum SectionMode : std::int16_t {
        kUType = 0, kZType = 1, kSteelPicked = 2, kPcJisSaltResistant = 4, kPcJis = 5,
        kPcPicked = 6, kHPiles = 7, kPipePiles = 8, kHatType = 9,
    };
    // u_pile_type and grade: codes of YaitaJkRecord (grade 0 "SYW295 , SKK400 ,
    // SHK400(M)", 1 "SYW390 , SKK490 , SHK490M", 2 "SYW430").
    // active_plane_start: 0 design sea bed, 1 virtual sea bed, 2 first zero of the moment.
    enum ActivePlaneStart : std::int16_t { kDesignSeabed = 0, kVirtualSeabed = 1, kFirstMomentZero = 2 };
    // plane_intersection: 0 at the tie level, 1 at the ground surface.
    enum PlaneIntersection : std::int16_t { kAtTieLevel = 0, kAtGroundSurface = 1 };
    // kh_method (also HikaekumiJk.kh_method).
    enum KhMethod : std::int16_t {
        kKhGiven = 0, kKhYokoyama = 1, kKh1500N = 2, kKhRoadBridge = 3, kKhFromCohesion = 4,
        kKhFromE0 = 5, kKhFukuokaUto = 6, kKhCorrelation = 7,
    };
    // kc_method: 0 given, 1 from the mean N value, 2 from the increase rate of N.
    enum KcMethod : std::int16_t { kKcGiven = 0, kKcMeanN = 1, kKcNIncrease = 2 };
    // virtual_protrusion_ref: 0 virtual ground surface, 1 tie fixing position.
    enum ProtrusionRef : std::int16_t { kRefVirtualGround = 0, kRefTieLevel = 1 };
    // position_mode: 0 tie inclination fixed, 1 tie fixing level fixed.
    enum PositionMode : std::int16_t { kFixTieAngle = 0, kFixTieLevel = 1 };

    std::int16_t pile_embedment_method = 0;
    std::int16_t allowable_disp_switch = 0;
    std::int16_t section_mode = 0;
    std::int16_t u_pile_type = 0;
    std::int16_t grade = 0;
    double young_modulus = 0;            // kN/mm2
    std::int16_t digits = 0;
    std::array<double, 4> yield_stress{};      // N/mm2 by state [0..2]
    std::array<double, 4> allowable_disp{};    // cm by state [0..2]
    std::array<double, 3> effective_width{};   // m: [0] ground, [1] anchorage (CAL_HKE.DAT order)
    std::array<double, 4> virtual_protrusion{}; // m by state [0..2]
    double legacy_value = 0;             // stored and read back only
    std::int16_t virtual_protrusion_ref = 0;
    std::int16_t active_plane_start = 0;
    std::int16_t deflection_flag = 0;    // with start 2: 1 = deeper of zero point and sea bed
    std::int16_t plane_intersection = 0;
    std::int16_t kh_method = 0;
    double kh_direct = 0;                // kN/m3
    double n_yokoyama = 0;
    double n_1500n = 0;
    double n_road_bridge = 0;
    double n_fukuoka_uto = 0;
    double n_correlation = 0;
    double cohesion_for_kh = 0;          // kN/m2
    double e0_for_kh = 0;                // kN/m2
    double loading_width = 0;            // BH, m
    std::array<double, 3> kh_alpha{};    // by state [0], [1]
    std::int16_t kc_method = 0;
    double kc_direct = 0;                // kN/m2.5 or kN/m3.5
    double n_mean = 0;
    double n_increase = 0;
    std::int16_t k_reduction = 0;        // 1 = reduce kh, kc, ks to 3/4
    double embedment_factor = 0;
    double embedment_rounding = 0;       // m
    std::int16_t embedment_depth_input = 0;
    double embedment_depth = 0;          // m
    std::int16_t position_mode = 0;
    double tie_level = 0;                // f
    std::int16_t moment_level_count = 0;
    std::array<double, kMomentLevelSize> moment_levels{}; // depths below the tie, m
    std::int16_t joint_efficiency_mode = 0;
    double joint_efficiency_embedment = 0;
    double joint_efficiency_section_i = 0;
    double joint_efficiency_section_z = 0;
    std::int16_t steel_pick_count = 0;
    PickList steel_picks{};
    std::int16_t steel_user_pick_count = 0;
    PickList steel_user_picks{};
    std::array<KokanKuiRow, kPileRowSize> pipe_piles{}; // section mode 8
    std::int16_t pc_pick_count = 0;
    PickList pc_picks{};
    std::int16_t pc_user_pick_count = 0;
    PickList pc_user_picks{};
    std::array<HKuiRow, kPileRowSize> h_piles{};        // section mode 7
};

// Corrosion. Member arrays: [0] tie member, [1] anchor sheet pile or vertical pile,
// [2] wale on the anchorage side, [3] wale on the front-wall side; [4], [5] spare
// (member_allowance[4] is stored and read back).
struct FusyokuJkRecord {
    enum Member : int { kMemberTie = 0, kMemberAnchor = 1, kMemberWaleAnchor = 2, kMemberWaleFront = 3 };
    // corroded_section_mode: 0 from Z after corrosion, 1 from the residual section.
    enum CorrodedSectionMode : std::int16_t { kFromCorrodedZ = 0, kFromResidualSection = 1 };

    std::int16_t cathodic_protection = 0;
    double protection_rate = 0;
    double protection_years = 0;
    std::array<double, 3> front_rate{};      // mm/year: [0] sea side, [1] land side
    double front_years = 0;
    std::array<double, 3> front_allowance{}; // mm: [0] water side, [1] land side
    std::int16_t front_reduction = 0;        // %
    std::array<double, 6> member_rate{};     // mm/year by Member
    std::array<double, 6> member_years{};    // years by Member
    std::array<double, 6> member_allowance{}; // mm by Member
    std::int16_t anchor_reduction = 0;       // %
    std::int16_t corroded_section_mode = 0;
    std::int16_t digits = 0;                 // 3 significant digits, or 0
};

}  // namespace kpz
