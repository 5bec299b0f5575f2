/*
 * Reads the tie forces from HIKAEBAN.DAT and turns them, with the slab record, into one computed
 * check object per direction and state. design_anchor_slab first lets each state pick a bar size,
 * then recomputes the states with the largest pick, so that the objects of a direction agree with
 * its entry in bar. Bad file contents come back as nullopt with a message, an unlisted concrete
 * strength as nullopt alone, and data that cannot be computed with as an exception.
 */
#include "main/anchorslab/anchor_slab_design.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <type_traits>

#include "main/model/helpers.h"
#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz {

namespace {

// The result is a view into the caller's text and lives no longer than that text; blank input
// gives an empty view.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

template <typename T>
bool parse(std::string_view text, T& value) {
  text = trimmed(text);
  // from_chars accepts no leading plus sign, so one is dropped. The rest must be consumed whole,
  // which refuses "12x", and also "3.5" for an integer.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) return fits_a_field(value);  // no inf, nan or absurd size
  return true;
}

}  // namespace

std::optional<HikaebanDat> read_hikaeban_dat(const std::filesystem::path& file, std::string& error) {
  auto lines = read_text_lines(file);
  if (!lines) {
    error = "HIKAEBAN.DAT を読み込めません。";
    return std::nullopt;
  }
  // Fewer lines would put the indexing below out of range; lines after the twelfth are ignored.
  if (lines->size() < 12) {
    error = "HIKAEBAN.DAT の項目が足りません（" + std::to_string(lines->size()) + " 行）。";
    return std::nullopt;
  }
  HikaebanDat d;
  int* ints[] = {&d.situations, &d.traction_flag, &d.anchorage_traction};
  double* reals[] = {&d.tie_width, &d.tie_persistent, &d.tie_variable, &d.tie_traction_base, &d.traction_force};
  double* reaction[] = {&d.reaction_persistent, &d.reaction_variable, &d.reaction_again};
  auto bad = [&](int line) {
    error = "HIKAEBAN.DAT の " + std::to_string(line) + " 行目が数値ではありません。";
    return std::nullopt;
  };
  for (int i = 0; i < 3; ++i)
    if (!parse((*lines)[i], *ints[i])) return bad(i + 1);
  for (int i = 0; i < 5; ++i)
    if (!parse((*lines)[3 + i], *reals[i])) return bad(4 + i);
  if (!parse((*lines)[8], d.traction_ties)) return bad(9);
  for (int i = 0; i < 3; ++i)
    if (!parse((*lines)[9 + i], *reaction[i])) return bad(10 + i);
  if (d.situations != 1 && d.situations != 2) {
    error = "HIKAEBAN.DAT の検討ケース数（1 行目）が 1 でも 2 でもありません。";
    return std::nullopt;
  }
  return d;
}

// The states differ by method. Limit-state design has 0 and, with two situations, 1.
// Allowable-stress design can have a gap: one situation with traction gives states 0 and 2 but not
// 1.
bool AnchorSlabDesign::state_present(int state) const {
  if (limit_state) return state >= 0 && state < dat.situations;
  if (state == 0) return true;
  if (state == 1) return dat.situations == 2;
  if (state == 2) return dat.traction_flag == 1;
  return false;
}

std::optional<AnchorSlabDesign> design_anchor_slab(const HikaebanJkRecord& slab, const HikaebanDat& dat) {
  AnchorSlabDesign design;
  design.limit_state = slab.section_method != 0;
  design.dat = dat;
  // Limit-state design needs both flags, allowable-stress design only the first. Otherwise the
  // share stays 0 and traction_ties is not looked at.
  const bool share_needed = design.limit_state ? (dat.traction_flag == 1 && dat.anchorage_traction == 1)
                                               : dat.traction_flag == 1;
  if (share_needed) {
    if (dat.traction_ties == 0) {
      throw BanCheckError("けん引力の分担本数（HIKAEBAN.DAT の 9 行目）が 0 です。");
    }
    design.traction_share = marume(dat.traction_force / dat.traction_ties, 3);
  }
  design.case_count = design.limit_state ? dat.situations : 3;

  for (int d = 0; d < 2; ++d) {
    // The record counts bar sizes from 1 and uses 0 for a search, so 0 becomes -1 and 3 becomes
    // index 2, which is D13.
    const int wanted = slab.bar_diameter[d] - 1;
    if (wanted < -1 || wanted > kBanBarCount - 1) throw BanCheckError("鉄筋径の指定が範囲外です。");
    // -999 marks an absent state and lies below every bar index, so it never wins the maximum
    // taken over the states that ran.
    std::array<std::int16_t, 3> chosen{-999, -999, -999};
    for (int s = 0; s < 3; ++s) {
      if (!design.state_present(s)) continue;
      std::int16_t err = 0;
      if (design.limit_state) {
        auto g = std::make_unique<CCalBanGanma>();
        g->Gnms(0, slab.material_factor_rebar[0]);
        g->Gnms(1, slab.material_factor_rebar[1]);
        g->Gnmc(0, slab.material_factor_concrete[0]);
        g->Gnmc(1, slab.material_factor_concrete[1]);
        g->SetGanma(slab.rebar_grade, slab.concrete_young, slab.rebar_young, slab.concrete_strength,
                    slab.rebar_yield, err);
        if (err != 0) return std::nullopt;
        g->Tenba(slab.slab_top);
        g->Katan(slab.slab_bottom);
        g->BanAtsu(slab.thickness);
        g->Kaburi(slab.cover[d]);
        g->Pit(slab.pitch[d]);
        // Second index 0 holds the ultimate values of state s. Second index 1 holds the
        // serviceability values, which use the persistent tie force and the factors at index 2
        // whichever state is being built.
        g->Ten(0, 0, s == 0 ? dat.tie_persistent : dat.tie_variable);
        g->Ten(0, 1, dat.tie_persistent);
        const double share = (share_needed && s == 0) ? design.traction_share : 0;
        g->Ten(1, 0, share);
        g->Ten(1, 1, share);
        g->tlen(dat.tie_width);
        g->Gnmf(0, 0, slab.load_factor[0][s]);
        g->Gnmf(0, 1, slab.load_factor[0][2]);
        g->Gnmf(1, 0, slab.load_factor[1][s]);
        g->Gnmf(1, 1, slab.load_factor[1][2]);
        g->Gnmb(0, 0, slab.member_factor_bending[s]);
        g->Gnmb(0, 1, slab.member_factor_bending[2]);
        g->Gnmb(1, 0, slab.member_factor_shear[s]);
        g->Gnmb(1, 1, slab.member_factor_shear[2]);
        g->Gnmi(0, slab.structure_factor[s]);
        g->Gnmi(1, slab.structure_factor[2]);
        g->Wlimk(slab.crack_width_factor);
        g->WlimFlag(slab.crack_check_code);
        g->CalGanma(static_cast<std::int16_t>(d), static_cast<std::int16_t>(wanted), chosen[s]);
        design.cg[d][s] = std::move(g);
      } else {
        auto c = std::make_unique<CCalBanSigma>();
        c->Sigmasa(slab.rebar_allowable_tension[s]);
        c->Sigmaca(slab.concrete_allowable_compression[s]);
        c->Taua(slab.concrete_allowable_shear[s]);
        c->Tauzeroa(slab.concrete_allowable_bond[s]);
        c->SetSigma(static_cast<std::int16_t>(s), slab.rebar_grade, slab.concrete_strength, err);
        if (err != 0) return std::nullopt;
        c->Tenba(slab.slab_top);
        c->Katan(slab.slab_bottom);
        c->BanAtsu(slab.thickness);
        c->Kaburi(slab.cover[d]);
        c->Pit(slab.pitch[d]);
        c->Ten(s == 0 ? dat.tie_persistent : s == 1 ? dat.tie_variable : design.traction_share + dat.tie_traction_base);
        c->tlen(dat.tie_width);
        c->CalSigma(static_cast<std::int16_t>(d), static_cast<std::int16_t>(wanted), chosen[s]);
        design.cs[d][s] = std::move(c);
      }
    }
    // One size serves every state of a direction: the largest that any chose.
    std::int16_t size = wanted < 0 ? *std::max_element(chosen.begin(), chosen.end()) : static_cast<std::int16_t>(wanted);
    if (wanted < 0) {
      for (int s = 0; s < 3; ++s) {
        if (!design.state_present(s)) continue;
        // Without this run a state that chose D13 would keep its D13 results while the direction
        // holds, say, D19.
        if (design.limit_state) design.cg[d][s]->CalGanma(static_cast<std::int16_t>(d), size, chosen[s]);
        else design.cs[d][s]->CalSigma(static_cast<std::int16_t>(d), size, chosen[s]);
      }
    }
    design.bar[d] = size;
  }
  return design;
}

}  // namespace kpz
