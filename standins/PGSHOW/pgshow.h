#pragma once
// PGSHOW, the page viewer: "/PDTOPEN" (or no argument) previews every report page
// of the current folder; "--pdf FILE" writes them as a PDF without a window.
// Headless, "/PDTOPEN" lays the report out and logs
// "KPZDLG<TAB>帳票プレビュー<TAB>n" with the sheet count instead of showing it.

#include <string>
#include <vector>

namespace kpz::pgshow {

inline constexpr const char* kTitle = "帳票プレビュー";

// Returns the exit code: 0, or 1 when there is no page, a page, form or figure
// file is refused, or the PDF cannot be written.
int run_pgshow(const std::vector<std::string>& arguments);

}  // namespace kpz::pgshow
