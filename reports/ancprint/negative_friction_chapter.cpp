// RPTQ3032.PDT: the push-in pile's axial load with the negative skin friction
// against the tip resistance and the compressive strength. In the trial mode the
// page goes to the scratch page KH_TRIAL.TMP instead.
#include "reports/ancprint/coupled_piles.h"

namespace kpz::report::anchorage {
namespace {

// A unit value without its product, or the reverse, counts as absent, so a row never shows half a
// pair.
bool both_present(double a, double b) { return a >= 0.0001 && b >= 0.0001; }

// Fills one page for one set of data. It holds references only, so page, context and data must
// outlive it. Each of the three page kinds explains its formulas, prints the layer table, then the
// tip resistance, and ends in verdict.
struct Writer {
  ReportPage& page;
  const ReportContext& context;
  // The arrays are known by position: t4[1] is γn·Rnf, t4[2] is Rt, t4[3] the load checked against
  // the limits t6[0] and t6[1]. The meaning of t3 changes with the page kind and the tip soil.
  const NegativeFrictionData& n;

  // The perimeter's symbol of the driven-pile page; its forms define and use it.
  const char* symbol() const { return context.header.design_code == 1 ? "ψ" : "Ｕ"; }
  // These piles use the CH_ forms and print their section dimensions where the others print t2[0].
  bool h_pile() const { return context.header.coupled_pile_kind_plus_one == 2; }

  // Fills fields 0 to 5 of whichever form was placed last. Sand and clay are tested separately, so
  // a layer can show both pairs, one or none; the unit formats come from the caller because
  // precision differs between page kinds.
  void row(int number, const PileBearingCase::Layer& l, const char* sand_unit, const char* clay_unit) {
    page.fieldf(0, "%3d", number);
    page.fieldf(1, "%7.3f", l.thickness);
    if (both_present(l.sand_unit, l.sand)) {
      page.fieldf(2, sand_unit, l.sand_unit);
      page.fieldf(3, "%8.1f", l.sand);
    } else {
      page.field(2, "───");
      page.field(3, "────");
    }
    if (both_present(l.clay_unit, l.clay)) {
      page.fieldf(4, clay_unit, l.clay_unit);
      page.fieldf(5, "%8.1f", l.clay);
    } else {
      page.field(4, " ───");
      page.field(5, "────");
    }
  }

  // The layer rows and sums; the tip row under its own form, which the caller
  // may continue with more fields.
  // clay_scale turns the layers' handed-over clay value into the c the column names.
  void layer_table(const char* sand_unit, const char* clay_unit, const char* tip_form, const char* tip_figure,
                   bool tip_leads_with_97, double clay_scale = 1.0) {
    for (std::size_t i = 0; i < n.layers.size(); ++i) {
      page.place_form("CW_SYM08.PFM");
      // A copy, so the scaling does not reach the shared data. Only the unit value is scaled: with
      // 0.5 a handed-over 100 prints as 50.000, while the product c·l is printed as it came.
      PileBearingCase::Layer l = n.layers[i];
      l.clay_unit *= clay_scale;
      row(static_cast<int>(i) + 1, l, sand_unit, clay_unit);
    }
    page.place_form("CW_SYM09.PFM");
    page.fieldf(0, "%8.1f", n.sum_a);
    page.fieldf(1, "%8.1f", n.sum_b);
    if (tip_figure)
      page.place_form_with_figure(tip_form, tip_figure);
    else
      page.place_form(tip_form);
    if (tip_leads_with_97) page.fieldf(97, "%4.0lf", 2.0);
    // The tip continues the numbering, so it is row 4 after three layers, and it is not scaled.
    row(static_cast<int>(n.layers.size()) + 1, n.tip, sand_unit, clay_unit);
  }

  // The form that takes fields 95 and 96 must already be placed.
  void h_dims() {
    page.fieldf(96, "%6.3f", n.t8[0]);
    page.fieldf(95, "%6.3f", n.t8[1]);
  }

  void driven() {
    const char* s = symbol();
    page.heading(0, "負の周面摩擦の検討");
    if (h_pile())
      page.place_form_with_figure("CH_SYM00.PFM", "CH_SYM00.PZK", Placement::Full);
    else
      page.place_form_with_figure("CW_SYM00.PFM", "CW_SYM00.PZK", Placement::Full);
    // The coefficients 300, 2 and 6 are literals here and again on the tip forms below, so a
    // change has to be made in every place.
    page.fieldf(98, "%3.0lf", 300.0);
    page.fieldf(97, "%4.0lf", 2.0);
    page.fieldf(96, "%3.0lf", 6.0);
    page.field(0, s);
    page.place_form("CW_SYM01.PFM", Placement::Glued);
    page.place_form_with_figure("CW_SYM05.PFM", "CW_SYM05.PZK", Placement::Full);
    page.field(0, s);
    page.field(1, "押込み杭");
    page.fieldf(97, "%4.0lf", 2.0);
    page.place_form("CW_SYM0A.PFM");
    page.fieldf(97, "%4.0lf", 2.0);
    // Driven piles hand over 2c (qu) for the layers above the neutral point, the
    // tip layer's c as it is; the column and its c·l are c.
    layer_table("%6.1f", "%7.3f", "CW_SYM0B.PFM", nullptr, true, 0.5);
    if (h_pile()) {
      page.place_form("CH_SYM10.PFM");
      h_dims();
    } else {
      page.place_form("CW_SYM10.PFM");
      page.fieldf(6, "%6.3f", n.t2[0]);
    }
    // The sums of both friction columns lead to t4[0], and with the factor t7[0] to t4[1], the
    // same figure verdict prints again.
    page.fieldf(7, "%7.3f", n.t2[2]);
    page.fieldf(8, "%6.1f", n.sum_a);
    page.fieldf(9, "%6.1f", n.sum_b);
    page.fieldf(10, "%6.1f", n.t4[0]);
    page.fieldf(12, "%6.1f", n.t4[1]);
    page.field(11, s);
    page.fieldf(99, "%4.2f", n.t7[0]);
    // Tip soil 0 is sand and reads t3[0] to t3[2]; any other value is treated as clay and reads
    // t3[3]. Both use t3[4].
    if (n.tip_soil == 0) {
      if (h_pile()) {
        page.place_form("CH_SYM13.PFM");
        h_dims();
      } else {
        page.place_form("CW_SYM13.PFM");
        page.fieldf(4, "%6.3f", n.t2[0]);
      }
      page.fieldf(98, "%3.0lf", 300.0);
      page.fieldf(97, "%4.0lf", 2.0);
      page.fieldf(94, "%4.2f", n.t3[4]);
      page.field(0, s);
      page.fieldf(1, "%4.1f", n.t3[0]);
      page.fieldf(2, "%4.1f", n.t3[1]);
      page.fieldf(3, "%4.1f", n.t3[2]);
      page.fieldf(5, "%7.3f", n.t2[3]);
      // The tip layer's 2N·l unrounded, as Rt adds it.
      page.fieldf(6, "%8.3f", n.tip.sand);
      page.fieldf(7, "%7.3f", n.t2[2]);
      page.fieldf(8, "%6.1f", n.t4[2]);
    } else {
      if (h_pile()) {
        page.place_form("CH_SYM14.PFM");
        h_dims();
      } else {
        page.place_form("CW_SYM14.PFM");
        page.fieldf(1, "%6.3f", n.t2[0]);
      }
      page.fieldf(99, "%3.0lf", 6.0);
      page.fieldf(94, "%4.2f", n.t3[4]);
      page.field(0, s);
      page.fieldf(2, "%7.3f", n.t2[3]);
      page.fieldf(3, "%7.3f", n.t3[3]);
      page.fieldf(4, "%6.1f", n.tip.clay);
      page.fieldf(5, "%7.3f", n.t2[2]);
      page.fieldf(6, "%6.1f", n.t4[2]);
    }
    verdict();
  }

  // Methods 2 and 6 have forms by friction rule and tip treatment. Methods 3 and 7 share one set,
  // and the friction rule does not affect them.
  void excavated() {
    const int m = context.header.installation_method;
    const bool x = m == 2 || m == 6;
    const bool f = context.header.max_friction_rule != 0;
    page.heading(0, "負の周面摩擦の検討");
    if (x)
      page.place_form(f ? "CW_SYM60.PFM" : "CW_SYM03.PFM", Placement::Full);
    else
      page.place_form_with_figure("CW_SYM04.PFM", "CW_SYM04.PZK", Placement::Full);
    page.place_form("CW_SYM01.PFM", Placement::Glued);
    if (x) {
      page.place_form(f ? "CW_SYM61.PFM" : "CW_SYM06.PFM", Placement::Full);
      page.field(0, "押込み杭");
      page.place_form(f ? "CW_SYM6A.PFM" : "CW_SYM0C.PFM");
      // No scale is passed, unlike on the driven page, so the clay values print as handed over.
      layer_table("%6.1f", "%7.3f", f ? "CW_SYM6B.PFM" : "CW_SYM1A.PFM", nullptr, false);
      page.place_form(f ? "CW_SYM62.PFM" : "CW_SYM11.PFM");
    } else {
      page.place_form("CW_SYM07.PFM", Placement::Full);
      page.field(0, "押込み杭");
      page.place_form("CW_SYM0D.PFM");
      layer_table("%6.1f", "%7.3f", "CW_SYM1B.PFM", nullptr, false);
      page.place_form("CW_SYM12.PFM");
    }
    page.fieldf(6, "%6.3f", n.t2[0]);
    page.fieldf(7, "%7.3f", n.t2[2]);
    page.fieldf(8, "%6.1f", n.sum_a);
    page.fieldf(9, "%6.1f", n.sum_b);
    page.fieldf(10, "%6.1f", n.t4[0]);
    page.fieldf(12, "%6.1f", n.t4[1]);
    page.fieldf(99, "%4.2f", n.t7[0]);
    const bool sandy = n.tip_soil == 0;
    // The tip row may hold both products; only the one matching the tip soil enters the
    // resistance.
    const double tip_friction = sandy ? n.tip.sand : n.tip.clay;
    if (x) {
      page.place_form(sandy ? (f ? "CW_SYM64.PFM" : "CW_SYM15.PFM") : (f ? "CW_SYM65.PFM" : "CW_SYM21.PFM"));
      // Each treatment has its own derivation, but all end in t3[0], which the next form takes up.
      // Its field number moves with the form: 2, 3, 0, 1, and 0 by default.
      switch (n.tip_treatment) {
        case 1:
          page.place_form("CW_SYM16.PFM");
          page.fieldf(0, "%4.1f", n.t3[1]);
          page.fieldf(1, "%6.2f", n.t3[2]);
          page.fieldf(2, "%7.1f", n.t3[0]);
          break;
        case 2:
        case 3:
          page.place_form("CW_SYM17.PFM");
          // Treatments 2 and 3 share a form and differ only in the tip layer named and in the
          // coefficient, 150 or 200.
          page.field(0, n.tip_treatment == 2 ? "（先端砂層）" : "（先端砂礫層）");
          page.field(1, n.tip_treatment == 2 ? "150" : "200");
          page.fieldf(2, "%4.1f", n.t3[1]);
          page.fieldf(3, "%7.1f", n.t3[0]);
          break;
        case 4:
          page.place_form("CW_SYM18.PFM");
          page.fieldf(0, "%7.1f", n.t3[0]);
          break;
        case 5:
          page.place_form("CW_SYM19.PFM");
          page.fieldf(0, "%6.1f", n.t3[1]);
          page.fieldf(1, "%7.1f", n.t3[0]);
          break;
        default:
          page.place_form("CW_SYM63.PFM");
          page.fieldf(0, "%7.1f", n.t3[0]);
          break;
      }
      page.place_form("CW_SYM20.PFM");
      page.fieldf(0, "%6.3f", n.t2[0]);
      page.fieldf(1, "%7.3f", n.t2[3]);
      page.fieldf(2, "%7.1f", n.t3[0]);
      // f·l with the two decimals HIKAE keeps, so qd·Ap + ψ·f·l gives the printed Rt.
      page.fieldf(3, "%6.2f", tip_friction);
      page.fieldf(4, "%7.3f", n.t2[2]);
      page.fieldf(5, "%7.1f", n.t4[2]);
    } else {
      if (sandy)
        page.place_form_with_figure("CW_SYM22.PFM", "CW_SYM22.PZK");
      else
        page.place_form_with_figure("CW_SYM23.PFM", "CW_SYM23.PZK");
      page.fieldf(0, "%6.3f", n.t2[0]);
      page.fieldf(1, "%7.3f", n.t2[3]);
      page.fieldf(2, "%5.3f", n.t3[0]);
      page.fieldf(3, "%5.1f", n.t3[1]);
      page.fieldf(4, "%6.2f", tip_friction);
      page.fieldf(5, "%7.3f", n.t2[2]);
      page.fieldf(6, "%6.1f", n.t4[2]);
    }
    verdict();
  }

  // Takes the chapter number because the title is a field of the form here, not a page heading as
  // on the other two pages.
  void cast_in_place(int chapter) {
    const bool std1 = context.header.design_code == 1;
    if (std1) {
      page.place_form("CW_SYM30.PFM", Placement::Full);
      page.fieldf(99, "%d.負の周面摩擦の検討", chapter);
      page.place_form("CW_SYM01.PFM");
      page.place_form("CW_SYM31.PFM", Placement::Full);
    } else {
      page.place_form_with_figure("CW_SYM40.PFM", "CW_SYM40.PZK", Placement::Full);
      page.fieldf(99, "%d.負の周面摩擦の検討", chapter);
      page.place_form("CW_SYM02.PFM");
      page.place_form_with_figure("CW_SYM41.PFM", "CW_SYM41.PZK", Placement::Full);
    }
    page.field(0, "押込み杭");
    // The tip form differs by design code, and so does the clay column, with three decimals for
    // code 1 and none otherwise.
    if (std1)
      layer_table("%6.0f", "%7.3f", "CW_SYM32.PFM", nullptr, false);
    else
      layer_table("%6.0f", "%7.0f", "CW_SYM42.PFM", "CW_SYM10.PZK", false);
    // No form is placed first: these fields continue the tip form that layer_table placed last, so
    // placing another form in between would send them to the wrong one.
    page.fieldf(6, "%6.3f", n.t2[0]);
    page.fieldf(7, "%7.3f", n.t2[2]);
    page.fieldf(8, "%7.1f", n.sum_a);
    page.fieldf(9, "%7.1f", n.sum_b);
    // Under design code 1 only the sums are printed here; γn·Rnf first appears in verdict.
    if (!std1) {
      page.fieldf(10, "%6.1f", n.t4[0]);
      page.fieldf(12, "%6.1f", n.t4[1]);
      page.fieldf(99, "%4.2f", n.t7[0]);
    }
    const bool sandy = n.tip_soil == 0;
    const double tip_friction = sandy ? n.tip.sand : n.tip.clay;
    // For clay t3[1] is the input and t3[0] the result, as in the other branch; sand shows the
    // result alone.
    if (std1) {
      if (sandy) {
        page.place_form("CW_SYM33.PFM");
        page.place_form("CW_SYM35.PFM");
        page.fieldf(0, "%5.1f", n.t3[0]);
      } else {
        page.place_form("CW_SYM34.PFM");
        page.place_form("CW_SYM36.PFM");
        page.fieldf(0, "%5.1f", n.t3[1]);
        page.fieldf(1, "%5.1f", n.t3[0]);
      }
      page.place_form("CW_SYM20.PFM");
      page.fieldf(0, "%6.3f", n.t2[0]);
      page.fieldf(1, "%7.3f", n.t2[3]);
      page.fieldf(2, "%5.1f", n.t3[0]);
      page.fieldf(3, "%6.2f", tip_friction);
      page.fieldf(4, "%7.3f", n.t2[2]);
      page.fieldf(5, "%5.1f", n.t4[2]);
    } else {
      if (sandy)
        page.place_form_with_figure("CW_SYM43.PFM", "CW_SYM43.PZK");
      else
        page.place_form_with_figure("CW_SYM44.PFM", "CW_SYM44.PZK");
      page.fieldf(0, "%6.3f", n.t2[0]);
      page.fieldf(1, "%7.3f", n.t2[3]);
      // The tail holds qd, and for a clayey tip qu after it.
      page.fieldf(2, "%7.1f", n.t3[0]);
      // Field 3 is skipped for sand without renumbering the fields after it.
      if (!sandy) page.fieldf(3, "%5.1f", n.t3[1]);
      page.fieldf(4, "%8.2f", tip_friction);
      page.fieldf(5, "%7.3f", n.t2[2]);
      page.fieldf(6, "%5.1f", n.t4[2]);
    }
    verdict();
  }

  // Sets the load t4[3] against two limits, the first from the tip resistance and the second from
  // the compressive strength, and marks each on its own. All three page kinds finish here.
  void verdict() {
    const int flag = context.header.coupled_pile_kind_plus_one;
    page.place_form(flag == 1 ? "CW_SYM24.PFM" : flag == 2 ? "CH_SYM24.PFM" : "CC_SYM24.PFM");
    page.fieldf(94, "%4.2f", n.t7[1]);
    page.fieldf(0, "%6.1f", n.t4[3]);
    // Rt and γn·Rnf to the decimals HIKAE keeps (0.1 kN for driven piles, 0.001 kN
    // otherwise), so γt·Rt − γn·Rnf gives the printed limit.
    const int m = context.header.installation_method;
    const char* held = m == 1 || m == 5 ? "%6.1f" : "%8.3f";
    page.fieldf(1, held, n.t4[2]);
    page.fieldf(2, held, n.t4[1]);
    page.fieldf(3, "%7.1f", n.t6[0]);
    page.fieldf(93, "%4.2f", n.t7[2]);
    page.fieldf(4, "%4.0f", n.t5[0]);
    page.fieldf(5, "%5.1f", n.t5[1]);
    page.fieldf(6, "%7.0f", n.t5[2]);
    // Kind 1 shows two section dimensions and the remaining kinds one; kind 2 shows four, with
    // t8[3] entered twice, in fields 97 and 95.
    if (flag != 2) {
      page.fieldf(7, "%6.3f", n.t2[0]);
      if (flag == 1) page.fieldf(8, "%6.3f", n.t2[1]);
    } else {
      page.fieldf(99, "%6.3f", n.t8[2]);
      page.fieldf(98, "%6.3f", n.t8[0]);
      page.fieldf(97, "%6.3f", n.t8[3]);
      page.fieldf(96, "%6.3f", n.t8[1]);
      page.fieldf(95, "%6.3f", n.t8[3]);
    }
    page.fieldf(9, "%7.3f", n.t5[3]);
    page.fieldf(10, "%7.1f", n.t6[1]);
    // Compares the stored values, not the printed ones: a load of 100.04 against a limit of 100.01
    // would print 100.0 twice and still be OUT.
    const bool first = n.t4[3] <= n.t6[0];  // equality passes
    page.field(11, first ? "≦ " : "＞ ");
    page.field(12, first ? "OK " : "OUT");
    const bool second = n.t4[3] <= n.t6[1];
    page.field(13, second ? "≦ " : "＞ ");
    page.field(14, second ? "OK " : "OUT");
  }
};

}  // namespace

// Moves the stored block into the page's arrays without computing anything. With no segments, the
// layer list stays empty and the tip keeps its initial value.
NegativeFrictionData negative_friction_data(const hikae::BearingBlock& b) {
  NegativeFrictionData n;
  const hikae::BearingFrictionBlock& f = b.friction;
  n.tip_soil = f.flags[1];
  n.tip_treatment = f.flags[2];
  // The last segment is the tip layer.
  for (std::size_t i = 0; i < f.segments.size(); ++i) {
    const hikae::SegmentLine& s = f.segments[i];
    const PileBearingCase::Layer l{s[0], s[1], s[2], s[3], s[4]};
    // Three segments give two layers and the tip; a single one gives the tip alone.
    if (i + 1 == f.segments.size())
      n.tip = l;
    else
      n.layers.push_back(l);
  }
  n.sum_a = f.sums[0];
  n.sum_b = f.sums[1];
  // This is the friction block's own section; t8 below comes from the section of the enclosing
  // bearing block, a different array.
  for (std::size_t i = 0; i < 4; ++i) n.t2[i] = f.section[i];
  // The tail's length varies: entries beyond t3 are dropped, and missing ones leave t3 at its
  // initial values.
  for (std::size_t i = 0; i < f.tail.size() && i < n.t3.size(); ++i) n.t3[i] = f.tail[i];
  for (std::size_t i = 0; i < 4; ++i) {
    n.t4[i] = b.forces[i];
    n.t5[i] = b.stresses[i];
    n.t8[i] = b.section[i];
  }
  // The order matters: verdict checks index 0 first, then index 1.
  n.t6 = {b.limits[0], b.limits[1]};
  n.t7 = {b.factors[0], b.factors[1], b.factors[2]};
  return n;
}

void write_negative_friction_page(ReportPage& page, const ReportContext& context, const NegativeFrictionData& n,
                                  int& chapter) {
  // Raised before the page is written because cast_in_place prints it; being a reference, it also
  // carries the count on to the caller.
  ++chapter;
  Writer w{page, context, n};
  switch (context.header.installation_method) {
    case 1:
    case 5:
      w.driven();
      break;
    case 2:
    case 6:
    case 3:
    case 7:
      w.excavated();
      break;
    // Every method not listed above, 4 included, is treated as cast in place.
    default:
      w.cast_in_place(chapter);
      break;
  }
}

void write_negative_friction_chapter(const ReportContext& context, const NegativeFrictionData& n, int& chapter) {
  ReportPage page(context.trial_mode ? "KH_TRIAL.TMP" : page_file_name(3032), "負の周面摩擦の検討", context.info);
  // The page content sits in a function of its own, so it can also be added to a page someone else
  // opened and writes.
  write_negative_friction_page(page, context, n, chapter);
  page.write();
}

}  // namespace kpz::report::anchorage
