#pragma once
// Design data of the anchor slab (HikaebanJk), the coupled raked piles
// (HikaekumiJk), the soil layers (DosouJk), other external forces (GairyokuJk)
// and the earth pressures given by input (NdatsJk).

#include "main/model/design_data_basic.h"

namespace kpz {

// Anchor slab. Limit-state arrays: [0] ultimate persistent, [1] ultimate variable,
// [2] serviceability; [3] spare.
struct HikaebanJkRecord {
    enum LimitState : int { kUltimatePersistent = 0, kUltimateVariable = 1, kServiceability = 2 };
    // active_plane_start and deflection_flag: codes of HikaeJkRecord.
    enum SectionMethod : std::int16_t { kAllowableStress = 0, kLimitState = 1 };
    // rebar_grade (list position): SR235, SR295, SD295A, SD295B, SD345, SD390.
    enum RebarGrade : std::int16_t {
        kSR235 = 0, kSR295 = 1, kSD295A = 2, kSD295B = 3, kSD345 = 4, kSD390 = 5,
    };
    // bar_diameter (list position): 0 "最小鉄筋", 1 D6, 2 D10, 3 D13, 4 D16, 5 D19,
    // 6 D22, 7 D25, 8 D29, 9 D32, 10 D35, 11 D38, 12 D41, 13 D51.
    enum BarDiameter : std::int16_t {
        kBarMinimum = 0, kD6, kD10, kD13, kD16, kD19, kD22, kD25, kD29, kD32, kD35, kD38, kD41, kD51,
    };
    // Index of cover, pitch and bar_diameter.
    enum Bars : int { kBarsHorizontal = 0, kBarsVertical = 1 };
    // crack_check_code: 0 "平成8年制定示方書", 1 "2002年定示方書".
    enum CrackCheckCode : std::int16_t { kCode1996 = 0, kCode2002 = 1 };
    // First index of load_factor.
    enum Load : int { kLoadOther = 0, kLoadTraction = 1 };

    double slab_top = 0;                   // d
    double slab_bottom = 0;                // e
    double tie_level = 0;                  // f
    std::array<double, 4> safety_factor{}; // by state [0..2]
    std::int16_t active_plane_start = 0;
    std::int16_t deflection_flag = 0;
    std::int16_t section_method = 0;
    double thickness = 0;                  // m
    std::array<double, 3> cover{};         // cm by Bars
    std::array<double, 3> pitch{};         // mm by Bars
    std::int16_t rebar_grade = 0;
    std::array<double, 4> rebar_allowable_tension{};        // N/mm2 by state [0..2]
    double rebar_yield = 0;                // N/mm2
    std::array<std::int16_t, 3> bar_diameter{};            // by Bars
    std::array<double, 4> concrete_allowable_compression{}; // by state [0..2]
    std::array<double, 4> concrete_allowable_shear{};
    std::array<double, 4> concrete_allowable_bond{};
    double concrete_strength = 0;          // f'ck, N/mm2
    double rebar_young = 0;                // kN/mm2
    double concrete_young = 0;             // kN/mm2
    std::array<double, 3> material_factor_concrete{}; // [0] ultimate, [1] serviceability
    std::array<double, 3> material_factor_rebar{};    // [0] ultimate, [1] serviceability
    Array2<double, 3, 4> load_factor{};    // [Load, LimitState]
    std::array<double, 4> member_factor_bending{};   // by LimitState
    std::array<double, 4> member_factor_shear{};     // by LimitState
    std::array<double, 4> structure_factor{};        // by LimitState
    double crack_width_factor = 0;
    std::int16_t crack_check_code = 0;
    std::array<std::int16_t, 3> surcharge_in_pressure{}; // [0] active, [1] passive pressure
    std::array<std::int16_t, 3> surcharge_in_angle{};    // [0] active, [1] passive angle
};

// Coupled raked piles. Pile arrays: [0] push-in pile, [1] pull-out pile; [2] spare.
struct HikaekumiJkRecord {
    enum Pile : int { kPilePush = 0, kPilePull = 1 };
    enum CalcMethod : std::int16_t { kAxialOnly = 0, kAxialAndLateral = 1 };
    // moment_method: 0 fixed-head formula, 1 pinned-head formula, 2 the larger of both.
    enum MomentMethod : std::int16_t { kFixedHead = 0, kPinnedHead = 1, kLargerOfBoth = 2 };
    // surcharge_flag: 0 considered, 1 not considered (note the inverted sense).
    enum SurchargeFlag : std::int16_t { kSurchargeConsidered = 0, kSurchargeIgnored = 1 };
    // head_spring_push, head_spring_pull (list position).
    enum HeadSpring : std::int16_t { kEndBearing = 0, kFrictionClay = 1, kFrictionSand = 2 };
    enum PileKind : std::int16_t { kPipePile = 0, kHPile = 1 };
    // pipe_grade: 0 "SKK400", 1 "SKK490"; h_grade: 0 "SHK400", 1 "SHK490".
    enum PileGrade : std::int16_t { kGrade400 = 0, kGrade490 = 1 };
    // install_method runs 1 to 4.
    enum InstallMethod : std::int16_t {
        kDriven = 1, kInnerExcavation = 2, kEmbedded = 3, kCastInPlace = 4,
    };
    // tip_method runs 1 to 6 (inner-excavation piles).
    enum TipMethod : std::int16_t {
        kTipFinalDriving = 1, kTipCementMilkSand = 2, kTipCementMilkGravel = 3,
        kTipConcreteGravelSand = 4, kTipConcreteHardClay = 5, kTipConcreteGoodGravel = 6,
    };
    // skin_friction_rule: 0 (H8) rule, 1 (H14) rule.
    enum SkinFrictionRule : std::int16_t { kSkinH8 = 0, kSkinH14 = 1 };
    // First index of bearing_values: 0 N1, 1 N2 (driven), 2 mean N at the tip (tip 1),
    // 3 N at the tip (tip 2), 4 N at the tip (tip 3), 5 N for an embedded pile;
    // 6..9 stored and read back only, 10 spare.
    enum BearingItem : int {
        kN1 = 0, kN2 = 1, kNTipMean = 2, kNTipMethod2 = 3, kNTipMethod3 = 4, kNEmbedded = 5,
    };

    double cap_top = 0;                    // d
    double cap_bottom = 0;                 // e
    double cap_width = 0;                  // f, m
    double tie_level = 0;                  // g
    double top_to_tie = 0;                 // h, m
    std::int16_t calc_method = 0;
    std::int16_t moment_method = 0;
    std::int16_t surcharge_flag = 0;
    std::int16_t active_plane_start = 0;   // codes of HikaeJkRecord
    std::int16_t deflection_flag = 0;
    double concrete_unit_weight = 0;       // kN/m3
    double young_modulus = 0;              // kN/mm2
    std::int16_t plane_intersection = 0;   // codes of HikaeJkRecord
    std::int16_t kh_method = 0;            // codes of HikaeJkRecord::KhMethod
    double kh_direct = 0;
    double n_yokoyama = 0;
    double n_1500n = 0;
    double n_road_bridge = 0;
    double n_fukuoka_uto = 0;
    double n_correlation = 0;
    double cohesion_for_kh = 0;
    double e0_for_kh = 0;
    std::array<double, 3> kh_alpha{};      // by state [0], [1]
    std::int16_t k_reduction = 0;          // always 0 once the page is stored
    std::int16_t head_spring_push = 0;
    std::int16_t head_spring_pull = 0;
    std::int16_t pile_kind = 0;
    std::array<double, 3> pipe_bottom{};   // levels, by Pile
    std::array<double, 3> pipe_diameter{}; // mm
    std::array<double, 3> pipe_thickness{}; // mm
    std::array<double, 3> pipe_i{};        // cm4
    std::array<double, 3> pipe_z{};        // cm3
    std::array<double, 3> pipe_spare{};    // stored and read back only
    std::array<std::int16_t, 3> pipe_grade{};
    std::array<double, 3> pipe_angle{};    // degrees
    std::array<double, 3> h_bottom{};
    std::array<double, 3> h_height{};      // H, mm
    std::array<double, 3> h_width{};       // B, mm
    std::array<double, 3> h_web{};         // t1, mm
    std::array<double, 3> h_flange{};      // t2, mm
    std::array<double, 3> h_i{};           // cm4
    std::array<double, 3> h_z{};           // cm3
    std::array<double, 3> h_spare{};
    std::array<std::int16_t, 3> h_grade{};
    std::array<double, 3> h_angle{};
    double qu_divisor = 0;                 // X of qu = N/X
    std::array<double, 4> virtual_protrusion{}; // m by state [0..2]
    std::int16_t install_method = 0;
    std::int16_t tip_method = 0;
    std::int16_t bearing_spare = 0;        // stored and read back only
    std::int16_t skin_friction_rule = 0;
    std::array<double, 3> closure_effect{}; // η by Pile
    std::array<double, 3> closure_ratio{};  // α by Pile
    std::array<double, 3> tip_n{};          // a by Pile
    Array2<double, 11, 3> bearing_values{}; // [BearingItem, Pile]
    Array2<double, 6, 3> bearing_values_b{}; // [0] qu kN/m2; 1..4 stored only; [item, Pile]
};

// Soil layer. In use when both unit weights are at least 0.0001. (weight = gamma)
struct DosouRow {
    // soil_kind: 0 sandy, 1 clayey, 2 c-φ soil, 3 solidified material.
    enum SoilKind : std::int16_t { kSandy = 0, kClayey = 1, kCPhi = 2, kSolidified = 3 };
    // Index of strength: [0] φ (kinds 0, 2, 3), [1] C0 and [2] K (kinds 1, 2); [3] spare.
    enum Strength : int { kFrictionAngle = 0, kCohesion = 1, kCohesionGradient = 2 };

    double top_level = 0;
    std::array<double, 3> gamma{};     // kN/m3: [0] wet, [1] saturated; [2] spare
    std::int16_t soil_kind = 0;
    std::array<double, 4> strength{};
};

// Bearing data of a soil layer for the coupled piles. Other names: mean_n = n_value,
// friction_codes[0] = nsf_push, friction_codes[1] = nsf_pull.
struct DosouBearingRow {
    // nsf_push: 0 "支○負×", 1 "支○負○", 2 "支持層", 3 "支×負×", 4 "支×負○";
    // nsf_pull is offered 0, 2 and 3 only.
    enum SkinFriction : std::int16_t {
        kSupportNoNsf = 0, kSupportNsf = 1, kBearingLayer = 2, kNoSupportNoNsf = 3, kNoSupportNsf = 4,
    };
    double n_value = 0;
    std::int16_t nsf_push = 0;   // element [0] of the row's code array
    std::int16_t nsf_pull = 0;   // element [1]
};

// Rows of the layer tables: 0..14 in use, 15 spare.
inline constexpr int kLayerRowSize = 16;
inline constexpr int kMaxLayers = 15;

// Soil layers and backfill.
struct DosouJkRecord {
    // Index of layer_counts.
    enum LayerSet : int { kLandSide = 0, kSeaSide = 1, kReplacement = 2 };

    std::int16_t replacement_soil = 0;
    std::array<double, 4> replacement_soil_props{}; // [0] saturated, [1] wet γ, [2] φ; [3] spare
    std::array<double, 3> replacement_surcharge{};  // kN/m2 by state [0], [1]
    std::array<DosouRow, kLayerRowSize> active_layers{};
    std::array<DosouRow, kLayerRowSize> passive_layers{};
    std::array<DosouRow, kLayerRowSize> replacement_layers{};
    std::array<DosouBearingRow, kLayerRowSize> active_layer_bearing{};
    std::array<DosouBearingRow, kLayerRowSize> replacement_layer_bearing{};
    double circle_kh = 0;
    std::array<std::int16_t, 4> layer_counts{};     // derived, by LayerSet
    double backfill_top = 0;
    double backfill_bottom = 0;
    double backfill_top_width = 0;
    double backfill_slope = 0;
};

// Another external force; rows not in use have a blank name and zero values.
// (direction = spare)
struct SonotaPRow {
    static constexpr int kNameWidth = 20;   // fixed text (20), blank-padded on the right
    std::string name;
    std::int16_t spare = 0;      // stored and read back only
    double force = 0;            // kN/m
    double height = 0;           // level of action, m
};

// Rows of the other-force tables: 0..2 in use, 3 spare.
inline constexpr int kForceRowSize = 4;
inline constexpr int kMaxForces = 3;

struct GairyokuJkRecord {
    std::array<SonotaPRow, kForceRowSize> persistent_forces{};
    std::array<SonotaPRow, kForceRowSize> seismic_forces{};
};

// Rows of an earth-pressure input table: 0..14 in use (the page grid), 15 spare.
inline constexpr int kInpDatRowSize = 16;

// One table of earth pressures given by input (one side, kind and state).
// Other names: row_count = count, levels = level, intensities = pressure,
// active_angles = active_angle, passive_angles = passive_angle.
struct InpDatTable {
    std::int16_t count = 0;                          // rows in use, 0..15
    Array2<double, kInpDatRowSize, 3> level{};       // [row, 0] top, [row, 1] bottom
    Array2<double, kInpDatRowSize, 3> pressure{};    // kN/m2 [row, 0] top, [row, 1] bottom
    std::array<double, kInpDatRowSize> active_angle{};  // degrees
    std::array<double, kInpDatRowSize> passive_angle{}; // degrees
};

// Earth pressures given by input (SekkeiJk.arbitrary_ep_input = 1).
struct NdatsJkRecord {
    // First index of grid_set_a and grid_set_b, as the condition files read them; 4 spare.
    // The page's kind list shows them in the order 2, 0, 1, 3.
    enum Kind : int {
        kDesignEmbedment = 0, kDesignStress = 1, kCharacteristic = 2, kDesignTraction = 3,
    };

    Array2<InpDatTable, 5, 3> grid_set_a{};  // land side [Kind, state]
    Array2<InpDatTable, 5, 3> grid_set_b{};  // sea side [Kind, state]
    std::array<InpDatTable, 3> grid_c{};     // replacement soil, by state
    std::array<InpDatTable, 3> grid_d{};     // anchor slab active side, by state
    std::array<InpDatTable, 3> grid_e{};     // anchor slab passive side, by state
    std::array<std::int16_t, 3> skip_l1_flags{};  // [0] land, [1] sea
    std::array<std::int16_t, 3> kind_selection{}; // [0] land, [1] sea; not stored
};

}  // namespace kpz
