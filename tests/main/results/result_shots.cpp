// Test-only program: pictures of the result views for a person to look at
// (scripts/result-shots.sh runs it under a virtual X display). It shows the
// result summary over the trial-result files of a folder, one picture per
// visible tab (summary_<tab>.png), and the anchor-slab result dialog of the
// worked slab for both check methods with two design states (slab_<page>.png).
//
//   result_shots <folder with NEIRE.TRL, HIKAE.TRL, TAIHARA.TRL> [output folder]
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <QApplication>
#include <QTabWidget>

#include "main/anchorslab/anchor_slab_design.h"
#include "main/anchorslab/frmHkBanKekka.h"
#include "main/model/app_state.h"
#include "main/results/frmKekka.h"
#include "tests/main/anchorslab/slab_fixture.h"

namespace {

void settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

bool shoot(QWidget& window, QTabWidget& tabs, const std::filesystem::path& out, const std::string& prefix) {
  bool saved = true;
  window.show();
  for (int i = 0; i < tabs.count(); ++i) {
    if (!tabs.isTabVisible(i)) continue;
    tabs.setCurrentIndex(i);
    settle();
    const std::filesystem::path file = out / (prefix + std::to_string(i) + ".png");
    saved = window.grab().save(QString::fromStdString(file.string())) && saved;
    std::cout << file.string() << "\n";
  }
  window.hide();
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  setenv("KPZ_HEADLESS", "1", 1);
  if (argc < 2) {
    std::cerr << "usage: result_shots <trial-result folder> [output folder]\n";
    return 2;
  }
  QApplication app(argc, argv);
  const fs::path out = fs::absolute(argc > 2 ? argv[2] : "result-shots");
  fs::create_directories(out);
  bool saved = true;
  {
    kpz::frmKekka summary(argv[1]);
    saved = shoot(summary, *summary.findChild<QTabWidget*>("tabKekka"), out, "summary_") && saved;
  }
  kpz::AppState.rounding_switch = 0;
  kpz::HikaebanDat dat;
  dat.situations = 2;
  dat.tie_width = 2;
  dat.tie_persistent = 200;
  dat.tie_variable = 260;
  for (bool limit_state : {false, true}) {
    const auto design = kpz::design_anchor_slab(kpz::worked_slab(limit_state), dat);
    if (!design) return 1;
    kpz::frmHkBanKekka slab(*design, nullptr);
    saved = shoot(slab, *slab.tabs(), out, "slab_") && saved;
  }
  return saved ? 0 : 1;
}
