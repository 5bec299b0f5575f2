#pragma once
// The reader of CAL_RQD.DAT, the project file that the main program writes before
// every run: 165 records read strictly by position, every cell consumed, the
// fields the report prints kept in ConditionData.

#include <filesystem>

#include "reports/condprint/condition_data.h"

namespace kpz::condprint {

inline constexpr const char* kConditionFile = "CAL_RQD.DAT";

// Reads the file into the data. A file that cannot be opened, whose first record
// is not the tag "<15>", or that ends before record 165 ends the program with its
// error box. Sets the program's rounding switch right after record 111.
void read_condition_file(ConditionData& data, const std::filesystem::path& file = kConditionFile);

}  // namespace kpz::condprint
