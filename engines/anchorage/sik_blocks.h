#pragma once
// HIKAE's working layer sets and seismic records in the form of the HIKAE.SIK
// blocks (levels instead of depths), shared by the distance and the slab blocks.

#include "engines/anchorage/conditions.h"
#include "engines/anchorage/seismic.h"
#include "engines/kit/handover/hikae_files.h"

namespace kpz::hke {

kit::handover::hikae::LayerBlock layer_block(const HkeSoilTable& t);
kit::handover::hikae::SeismicBlock seismic_block(const HkeSeismicData& d);

}  // namespace kpz::hke
