/*
 * Builds the anchor-slab report from a finished design and saves it. write_rptq7000 reads the run
 * information, rptq7000_lines fills a ReportPage through the thin Page wrapper, and the resulting
 * lines are converted to CP932 and written. The limit_state flag picks one of two layouts; both go
 * through the bar directions, d = 0 horizontal and d = 1 vertical, and share section_block and
 * span_fields. Field numbers start again with each form, so a form must be placed before its
 * values are set.
 */
#include "main/anchorslab/rptq7000.h"

#include <algorithm>
#include <string_view>

#include "main/anchorslab/anchor_slab_design.h"
#include "main/model/helpers.h"
#include "platform/numfmt.h"
#include "platform/textio.h"
#include "reports/common/report_page.h"

namespace kpz {

namespace {

using report::Placement;
using report::ReportPage;

constexpr const char* kFileName = "RPTQ7000.PDT";
constexpr const char* kTitle = "控え版断面検討";

// Sends numbers through rpt_number, so that each fills the width of its field. It keeps only a
// reference, so the ReportPage must outlive it.
class Page {
 public:
  explicit Page(ReportPage& page) : page_(page) {}
  void num(int field, double value, const char* pattern, int width) {
    page_.field(field, rpt_number(value, pattern, width));
  }
  // Some design results are held as text; ban_value turns them into numbers so that they take the
  // same formatting as the others.
  void num(int field, const std::string& value, const char* pattern, int width) {
    num(field, ban_value(value), pattern, width);
  }
  void text(int field, std::string_view value) { page_.field(field, value); }
  void form(std::string_view name) { page_.place_form(name); }
  void form(std::string_view name, std::string_view figure, Placement mode = Placement::Normal) {
    page_.place_form_with_figure(name, figure, mode);
  }
  ReportPage& page() { return page_; }

 private:
  ReportPage& page_;
};

const char* ok(bool passes) { return passes ? "OK" : "OUT"; }

// The factor 100 brings the thickness to the unit of the cover: a thickness of 0.40 with a cover
// of 6 gives 34.
double depth(const HikaebanJkRecord& slab, int d) { return 100 * slab.thickness - slab.cover[d]; }

// Serves both layouts, whose design objects are of different classes but share these method names.
// The modular ratio is a parameter because its source differs: the limit-state layout passes Nn(),
// the allowable-stress layout a fixed 15. Fields 0 and 1 are filled only after the horizontal form
// is placed.
template <class Object>
void section_block(Page& p, const HikaebanJkRecord& slab, int d, const Object& o, double modular_ratio,
                   int heading_level) {
  p.page().heading(heading_level, d == 0 ? "水平方向の断面検討" : "鉛直方向の断面検討");
  if (d == 0) {
    p.form("BANSGM01.PFM", "BANSGM01.PZK");
    p.num(0, slab.thickness, "##0.00", 6);
    p.num(1, 2 * slab.thickness, "##0.00", 6);
  } else {
    p.form("BANSGM03.PFM", "BANSGM03.PZK");
  }
  p.num(2, slab.thickness * 100, "###0.0", 6);
  p.num(3, slab.cover[d], "###0.0", 6);
  p.num(4, depth(slab, d), "###0.0", 6);
  p.text(5, o.TekKei());
  p.num(6, slab.pitch[d], "###0", 4);
  p.num(7, o.TAs(), "###0.00", 7);
  p.num(8, o.U(), "####0.0", 7);
  p.num(9, o.p(), "#0.000000", 9);
  p.num(10, o.k(), "###0.000", 8);
  p.num(11, o.j(), "###0.000", 8);
  p.num(99, modular_ratio, "#0.00", 5);
}

// Fields 01 and 02 of the load forms: span and width by direction.
template <class Object>
void span_fields(Page& p, const HikaebanJkRecord& slab, int d, const Object& o) {
  // tlen() goes to field 1 for the horizontal bars but to field 2 for the vertical ones, where
  // field 1 takes the slab's height instead: levels of 2.5 and 1.0 print 1.50.
  if (d == 0) {
    p.num(1, o.tlen(), "###0.000", 8);
    p.num(2, o.Be(), "##0.00", 6);
  } else {
    p.num(1, slab.slab_top - slab.slab_bottom, "####0.00", 8);
    p.num(2, o.tlen(), "###0.000", 8);
  }
}

// For each direction, prints the ultimate state once per situation and then the serviceability
// state once. In the calls that take a state index, such as Md, Vd and fcd-type values, 0 is
// ultimate and 1 is serviceability. cg[d][s] is dereferenced without a test, so it must be set for
// both directions and each situation below n, and cg[d][0] in any case.
void limit_state_page(Page& p, const AnchorSlabDesign& design, const HikaebanJkRecord& slab) {
  const bool crack_b = slab.crack_check_code != 0;
  // Both flags must be 1 before the traction share appears; it then changes the load forms as well
  // as the fields filled.
  const bool traction = design.dat.traction_flag == 1 && design.dat.anchorage_traction == 1;
  const int n = design.dat.situations;
  p.page().heading(0, "控え版の断面検討");
  p.form("BANGNM1.PFM");
  p.form("BANGNM2.PFM", "BANGNM2.PZK", Placement::Full);
  p.form("BANGNM3.PFM");
  if (crack_b) p.form("BANGNM4A.PFM", "BANGNM4A.PZK");
  else p.form("BANGNM4.PFM", "BANGNM4.PZK");
  p.form("BANGNM18.PFM");
  p.form("BANGNM5.PFM");
  for (int d = 0; d < 2; ++d) {
    const CCalBanGanma& first = *design.cg[d][0];
    section_block(p, slab, d, first, first.Nn(), 1);
    for (int s = 0; s < n; ++s) {
      const CCalBanGanma& g = *design.cg[d][s];
      if (s == 0) {
        // Situation 0 asks for two lines more than the later ones, as the state's heading is
        // placed in front of its load form.
        p.page().keep_together(32);
        p.form("ETCMDS.PFM");
        p.text(99, "  1) 終局限界状態");
      } else {
        p.page().keep_together(30);
      }
      // In the ultimate state the traction share belongs to situation 0 alone. The form choice and
      // fields 95 and 96 must follow the same condition.
      const bool with_share = traction && s == 0;
      p.form(d == 0 ? (with_share ? "BANGNM6A.PFM" : "BANGNM6.PFM") : (with_share ? "BANGNM7A.PFM" : "BANGNM7.PFM"));
      p.text(99, s == 0 ? "永続状態" : "変動状態");
      p.num(94, s == 0 ? design.dat.reaction_persistent : design.dat.reaction_variable, "#####0.000", 10);
      p.num(98, g.Gnmf(0, 0), "##0.00", 6);
      p.num(97, g.Ten(0, 0), "#####0.000", 10);
      if (with_share) {
        p.num(96, g.Gnmf(1, 0), "##0.00", 6);
        p.num(95, g.Ten(1, 0), "#####0.000", 10);
      }
      p.num(0, g.TGnmf(0), "#####0.000", 10);
      span_fields(p, slab, d, g);
      p.num(3, g.Md(0), "#####0.000", 10);
      p.num(4, g.Vd(0), "#####0.000", 10);

      p.form("BANGNM8.PFM");
      p.num(0, g.Md(0), "####0.000", 9);
      p.num(1, depth(slab, d), "######0.0", 9);
      p.num(2, g.TAs(), "#####0.00", 9);
      p.num(3, g.p(), "#0.000000", 9);
      p.num(4, g.fyk(), "######0.0", 9);
      p.num(5, g.Gnms(0), "#####0.00", 9);
      p.num(6, g.fyd(0), "#####0.00", 9);
      p.num(7, g.fdck(), "######0.0", 9);
      p.num(8, g.Gnmc(0), "#####0.00", 9);
      p.num(9, g.fdcd(0), "#####0.00", 9);
      p.num(10, g.Gnmb(0, 0), "#####0.00", 9);
      p.num(11, g.Mud(), "####0.000", 9);
      p.num(12, g.Gnmi(0), "#####0.00", 9);
      p.num(13, g.ans(0), "#####0.00", 9);
      // The result is a ratio, so the limit is 1 and a value of exactly 1 still passes.
      p.text(14, ok(ban_value(g.ans(0)) <= 1));
      p.form(report::kOneLineForm);

      p.page().keep_together(16);
      p.form("BANGNM9.PFM");
      p.num(0, g.Vd(0), "####0.000", 9);
      p.num(1, depth(slab, d), "######0.0", 9);
      p.num(2, g.p(), "#0.000000", 9);
      p.num(3, g.Betad(), "####0.000", 9);
      p.num(4, g.Betap(), "####0.000", 9);
      p.num(5, g.Betan(), "####0.000", 9);
      p.num(6, g.fdck(), "######0.0", 9);
      p.num(7, g.Gnmc(0), "#####0.00", 9);
      p.num(8, g.fdcd(0), "#####0.00", 9);
      p.num(9, g.fvcd(0), "#####0.00", 9);
      p.num(10, g.Gnmb(1, 0), "#####0.00", 9);
      p.num(11, g.Vyd(), "####0.000", 9);
      p.num(12, g.Gnmi(0), "#####0.00", 9);
      p.num(13, g.ans(1), "#####0.00", 9);
      p.text(14, ok(ban_value(g.ans(1)) <= 1));
      p.form(report::kOneLineForm);
    }

    // The serviceability checks take their values from situation 0 only, whatever the number of
    // situations.
    const CCalBanGanma& g = first;
    // The crack-check form takes two further values, k2 and k3, and two more lines are reserved
    // with it. Keep this condition in step with the form chosen below.
    p.page().keep_together(crack_b ? 36 : 34);
    p.page().place_form("ETCMDS.PFM", Placement::Full);
    p.text(99, "  2) 使用限界状態");
    p.form(d == 0 ? (traction ? "BANGNM15.PFM" : "BANGNM12.PFM") : (traction ? "BANGNM16.PFM" : "BANGNM13.PFM"));
    p.num(94, design.dat.reaction_persistent, "#####0.000", 10);
    p.num(98, g.Gnmf(0, 1), "##0.00", 6);
    p.num(97, g.Ten(0, 1), "#####0.000", 10);
    if (traction) {
      p.num(96, g.Gnmf(1, 1), "##0.00", 6);
      p.num(95, g.Ten(1, 1), "#####0.000", 10);
    }
    p.num(0, g.TGnmf(1), "#####0.000", 10);
    span_fields(p, slab, d, g);
    p.num(3, g.Md(1), "#####0.000", 10);
    p.num(4, g.Vd(1), "#####0.000", 10);
    p.num(5, g.TAs(), "###0.00", 7);
    p.num(6, g.j(), "###0.000", 8);
    p.num(7, depth(slab, d), "###0.0", 6);
    p.num(8, g.Sigmas(), "####0.00", 8);

    p.form(crack_b ? "BANGNM14.PFM" : "BANGNM10.PFM");
    p.num(0, g.Wlimk(), "###0.0000", 9);
    p.num(1, g.Wlim(), "#0.000000", 9);
    p.num(2, g.Md(1), "####0.000", 9);
    p.num(3, g.k1(), "######0.0", 9);
    if (crack_b) {
      p.num(12, g.k2(), "####0.000", 9);
      p.num(13, g.k3(), "####0.000", 9);
    }
    p.num(4, slab.cover[d], "######0.0", 9);
    p.num(5, slab.pitch[d], "########0", 9);
    p.num(6, g.TekD(), "######.00", 9);
    p.num(7, g.Sigmas(), "#####0.00", 9);
    p.num(8, g.Es(), "######0.0", 9);
    p.num(9, 0.00015, "##0.00000", 9);
    p.num(14, g.Gnmi(1), "#####0.00", 9);
    p.num(10, g.ans(2), "#0.000000", 9);
    // Unlike the ratios, ans(2) is compared with the limit Wlim() itself, the value printed in
    // field 1.
    p.text(11, ok(ban_value(g.ans(2)) <= g.Wlim()));
    p.form(report::kOneLineForm);

    p.page().keep_together(12);
    p.form("BANGNM17.PFM");
    p.num(0, g.Md(1), "####0.000", 9);
    p.num(1, g.j(), "####0.000", 9);
    p.num(2, depth(slab, d), "######0.0", 9);
    p.num(3, g.k(), "####0.000", 9);
    p.num(4, 1000, "######0.0", 9);
    p.num(5, g.fdck(), "######0.0", 9);
    p.num(6, 0.4 * g.fdck(), "######0.0", 9);
    p.num(7, g.Gnmi(1), "#####0.00", 9);
    p.num(8, g.ans(4), "#####0.00", 9);
    // The limit is 0.4 times fdck, the same product as printed in field 6: an fdck of 24 allows up
    // to 9.6.
    p.text(9, ok(0.4 * g.fdck() >= ban_value(g.ans(4))));
    p.form(report::kOneLineForm);

    p.page().keep_together(16);
    p.form("BANGNM11.PFM");
    p.num(0, g.Vd(1), "####0.000", 9);
    p.num(1, depth(slab, d), "######0.0", 9);
    p.num(2, g.p(), "#0.000000", 9);
    p.num(3, g.Betad(), "####0.000", 9);
    p.num(4, g.Betap(), "####0.000", 9);
    p.num(5, g.Betan(), "####0.000", 9);
    p.num(6, g.fdck(), "######0.0", 9);
    p.num(7, g.Gnmc(1), "#####0.00", 9);
    p.num(8, g.fdcd(1), "#####0.00", 9);
    p.num(9, g.fvcd(1), "#####0.00", 9);
    p.num(10, g.Gnmb(1, 1), "#####0.00", 9);
    p.num(11, g.Vcd(), "####0.000", 9);
    p.num(12, g.Gnmi(1), "#####0.00", 9);
    p.num(13, g.ans(3), "#####0.00", 9);
    p.text(14, ok(ban_value(g.ans(3)) <= 1));
    p.form(report::kOneLineForm);
  }
}

// Prints the section data once per direction and then one load and stress form for each situation
// the design holds. Situation 0 must exist in both directions, because section_block reads it
// before the loop tests for absent ones.
void allowable_stress_page(Page& p, const AnchorSlabDesign& design, const HikaebanJkRecord& slab) {
  p.page().heading(1, "控え版の断面検討");
  p.form("BANSGM.PFM");
  const char* const labels[] = {"(永続状態)", "(L1地震動変動状態)", "(けん引力変動状態)"};
  for (int d = 0; d < 2; ++d) {
    section_block(p, slab, d, *design.cs[d][0], 15, 2);
    for (int s = 0; s < 3; ++s) {
      // A situation without a result is left out entirely. The label is taken by s, so those that
      // follow keep their own names.
      if (!design.cs[d][s]) continue;
      const CCalBanSigma& c = *design.cs[d][s];
      p.form(d == 0 ? "BANSGM02.PFM" : "BANSGM04.PFM");
      p.text(99, labels[s]);
      p.num(0, c.Ten(), "#####0.000", 10);
      span_fields(p, slab, d, c);
      p.num(3, c.M(), "#####0.000", 10);
      p.num(4, c.S(), "#####0.000", 10);
      p.num(5, c.TAs(), "###0.00", 7);
      p.num(6, c.j(), "###0.000", 8);
      p.num(7, depth(slab, d), "###0.0", 6);
      // Fills four fields in a row: value, limit, comparison sign and mark. A start of 8 covers
      // fields 8 to 11, which leaves 12 free for k. Equality passes, and the comparison uses the
      // numbers before they are formatted.
      auto check = [&](int field, double value, double allowed) {
        p.num(field, value, "####0.00", 8);
        p.num(field + 1, allowed, "###0.00", 7);
        p.text(field + 2, value <= allowed ? " ≦ " : " ＞ ");
        p.text(field + 3, ok(value <= allowed));
      };
      check(8, c.Sigmas(), c.Sigmasa());
      p.num(12, c.k(), "###0.000", 8);
      check(13, c.Sigmac(), c.Sigmaca());
      p.num(17, c.Tau(), "####0.00", 8);
      p.num(18, c.Taua(), "###0.00", 7);
      p.text(19, c.Tau() <= c.Taua() ? " ≦ " : " ＞ ");
      p.text(20, ok(c.Tau() <= c.Taua()));
      p.num(21, c.U(), "####0.0", 7);
      p.num(22, c.Tauzero(), "####0.00", 8);
      p.num(23, c.Tauzeroa(), "###0.00", 7);
      p.text(24, c.Tauzero() <= c.Tauzeroa() ? " ≦ " : " ＞ ");
      p.text(25, ok(c.Tauzero() <= c.Tauzeroa()));
    }
  }
}

}  // namespace

std::string rpt_number(double value, const char* pattern, int width) {
  std::string text = format_pattern(value, pattern);
  // A pattern without a "0" before the point writes nothing there below 1.
  const std::string_view pat(pattern);
  // Only the part before the point is searched, as the decimals nearly always contain a 0. With
  // "######.00" a text of "0.50" becomes ".50" and "-0.50" becomes "-.50"; a pattern without a
  // point is left alone.
  const auto point = pat.find('.');
  if (point != std::string_view::npos && pat.substr(0, point).find('0') == std::string_view::npos) {
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  }
  if (static_cast<int>(text.size()) >= width) return text;
  std::string fitted;
  add_space(text, width, 0, fitted);
  return fitted;
}

std::vector<std::string> rptq7000_lines(const AnchorSlabDesign& design, const HikaebanJkRecord& slab,
                                        const std::vector<std::string>& cal_file_info) {
  kit::CalFileInfo info;
  if (!cal_file_info.empty()) info.name = to_cp932(cal_file_info[0]).value_or("");
  // The six stamp numbers come from the lines with index 2 to 7. A list of only four lines would
  // use indexes 2, 3, 3, 3, 3, 3, and an empty list parses empty text.
  for (int i = 0; i < 6; ++i) {
    const std::size_t line = 2 + i;
    // Repeats the last line read, as every reader of this file does.
    const std::string& text = cal_file_info.empty() ? std::string()
                              : cal_file_info[std::min(line, cal_file_info.size() - 1)];
    info.stamp[i] = static_cast<int>(parse_long_prefix(text));
  }
  ReportPage page(kFileName, kTitle, info);
  Page p(page);
  if (design.limit_state) limit_state_page(p, design, slab);
  else allowable_stress_page(p, design, slab);
  return page.lines();
}

std::string write_rptq7000(const std::filesystem::path& folder, const AnchorSlabDesign& design,
                           const HikaebanJkRecord& slab) {
  auto info = read_text_lines(folder / "CAL_FILE.INF");
  // Eight lines are required because the last stamp number has index 7, so the repetition in
  // rptq7000_lines never applies to a file accepted here.
  if (!info || info->size() < 8) return "CAL_FILE.INF を読み込めません。";
  std::string bytes;
  for (const std::string& line : rptq7000_lines(design, slab, *info)) {
    auto converted = to_cp932(line);
    // All lines are converted before anything is written, so one character outside CP932 ends the
    // job without a partial report.
    if (!converted) return "RPTQ7000.PDT に書けない文字があります。";
    bytes += *converted + "\r\n";
  }
  return write_file_bytes_atomic(folder / kFileName, bytes);
}

}  // namespace kpz
