#pragma once
// The blocks of NEIRE.SIK, NEIRE.DAT and NEIRE.ECJ as CP932 bytes with CR LF
// line ends, in the layout of engines/kit/handover/neire_files.h.

#include <string>
#include <string_view>

#include "engines/embedment/conditions.h"
#include "engines/embedment/free_earth.h"
#include "engines/embedment/load_records.h"
#include "engines/embedment/results.h"

namespace kpz::emb {

// A block title from its UTF-8 text and, where it has "[%s]", the label.
std::string block_title(const char* format, std::string_view label = {});

std::string write_neire_sik_header(const NirConditions& conditions);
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
