#pragma once
// Label texts of a figure file drawn over one another, as a reader of the page
// sees them. The numbers inside the load triangles are marks of the triangles,
// not labels, and are left out.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/textio.h"

namespace kpz::test::figures {

namespace fs = std::filesystem;

struct TextBox {
  std::string text;
  int x = 0, y = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The label-sized texts of a figure with the room they take on the page: a text
// stands on its point; at 90 degrees it runs upward with its glyphs to the left.
inline std::vector<TextBox> label_texts(const fs::path& figure) {
  std::vector<TextBox> out;
  const auto bytes = read_file_bytes(figure);
  if (!bytes) return out;
  const std::vector<std::string> lines = split_lines(from_cp932_lossy(*bytes));
  for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
    int x = 0, y = 0, w = 0, h = 0, angle = 0, pen = 0;
    if (std::sscanf(lines[i].c_str(), "K %d %d %d %d %d %d", &x, &y, &w, &h, &angle, &pen) != 6) continue;
    const std::string text = lines[++i];
    if (w != 60 || h != 60) continue;
    if (text.find_first_not_of("0123456789") == std::string::npos) continue;
    std::string plain = text;
    for (const char* mark : {"\\U", "\\D"})
      for (std::size_t at; (at = plain.find(mark)) != std::string::npos;) plain.erase(at, 2);
    const double length = cp932_byte_length(plain) * w / 2.0;
    TextBox b{text, x, y};
    if (angle == 0)
      b.left = x, b.top = y - h, b.right = x + length, b.bottom = y;
    else if (angle == 90)
      b.left = x - h, b.top = y - length, b.right = x, b.bottom = y;
    else
      continue;
    out.push_back(b);
  }
  return out;
}

inline std::vector<std::string> overlaps(const fs::path& figure) {
  std::vector<std::string> out;
  const auto texts = label_texts(figure);
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const TextBox &a = texts[i], &b = texts[j];
      const bool meet = a.left < b.right - 1 && b.left < a.right - 1 && a.top < b.bottom - 1 && b.top < a.bottom - 1;
      if (meet)
        out.push_back(figure.parent_path().parent_path().filename().string() + "/" + figure.filename().string() +
                      ": \"" + a.text + "\" at " + std::to_string(a.x) + "," + std::to_string(a.y) + " and \"" +
                      b.text + "\" at " + std::to_string(b.x) + "," + std::to_string(b.y));
    }
  return out;
}

}  // namespace kpz::test::figures
