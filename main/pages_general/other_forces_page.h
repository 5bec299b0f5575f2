#pragma once
// Page 7, "他外力": up to three named horizontal line loads on the front wall for
// the persistent state and three for the seismic state (GairyokuJk), each table in
// a grid of kind "SonotaP".

#include <array>

#include <QString>

#include "main/model/design_data.h"

class QWidget;

namespace kpz {

class QvxFlg;
struct PageHost;

using ForceRows = std::array<SonotaPRow, kForceRowSize>;

// A force counts when its magnitude is at least 0.001, so that negative forces stay.
bool force_present(double force);
// Why a typed force name cannot be kept (more than 20 characters, or a character
// the project file cannot hold); empty when it can.
QString force_name_refusal(const QString& name);

void set_sonotap_grd(QvxFlg& grid, const ForceRows& records);
void put_sonotap_grd(QvxFlg& grid, ForceRows& records);

void build_other_forces_page(const PageHost& host);
void set_gairyoku_jk(QWidget& form);
void put_gairyoku_jk(QWidget& form);

}  // namespace kpz
