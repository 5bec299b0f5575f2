#pragma once
// The blocks of NEIRE.SIK, NEIRE.DAT and NEIRE.ECJ as CP932 bytes with CR LF line
// ends: the engine's records put into the hand-over records of
// engines/kit/handover/neire_files.h and written through their layouts.

#include <string>

#include "engines/embedment/conditions.h"
#include "engines/embedment/free_earth.h"
#include "engines/embedment/load_records.h"
#include "engines/embedment/results.h"

namespace kpz::emb {

// Titles are UTF-8; the block writers convert them.
std::string block_title(const char* format, int situation);

std::string write_neire_sik_header(const NirConditions& conditions);
std::string write_hydrodynamic_flag(int flag);
std::string write_adopted_width(double width);
std::string write_reaction_block(const std::string& title, const LoadTable& table);
std::string write_other_force_block(const std::string& title, const OtherForceSet& forces);
std::string write_moment_block(const std::string& title, const MomentCurve& curve);
std::string write_embedment_block(const std::string& title, const EmbedmentRecord& record);
std::string write_deflection_embedment_block(const std::string& title, const DeflectionEmbedmentRecord& record);
std::string write_virtual_seabed_block(const std::string& title, const VirtualSeabedRecord& record);
std::string write_zero_shear_block(const std::string& title, const ZeroShearRecord& record);
std::string write_rowe_block(const std::string& title, const RoweRecord& record);
std::string write_section_block(const std::string& title, const SectionRecord& record);

}  // namespace kpz::emb
