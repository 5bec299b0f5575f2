#pragma once
// Texts of a figure file drawn over one another or run through by its lines, as a
// reader of the page sees them: labels, level and value texts, the numbers of the
// load triangles, against the curves, outlines, arrows and leaders around them.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/textio.h"

namespace kpz::test::figures {

namespace fs = std::filesystem;

struct TextBox {
  std::string text;
  int x = 0, y = 0, size = 0, angle = 0;
  double left = 0, top = 0, right = 0, bottom = 0;  // the cells its visible characters take
};

struct Stroke {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Drawing {
  std::vector<TextBox> texts;
  std::vector<Stroke> strokes;
};

// Caption texts (100 units and more) head the figure or a side of it; what is
// checked here is the smaller texts within the drawing.
constexpr int kCaptionSize = 100;

inline std::string without_markup(std::string text) {
  for (const char* mark : {"\\U", "\\D"})
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.erase(at, 2);
  return text;
}

// A text stands on its point, each CP932 byte half its width wide; at 90 degrees
// it runs upward with its glyphs to the left. Blanks at either end take no ink.
inline bool text_box(const std::string& text, int x, int y, int w, int h, int angle, TextBox& b) {
  const std::string plain = without_markup(text);
  const std::size_t first = plain.find_first_not_of(' '), last = plain.find_last_not_of(' ');
  if (first == std::string::npos) return false;
  const double start = cp932_byte_length(plain.substr(0, first)) * w / 2.0;
  const double end = cp932_byte_length(plain.substr(0, last + 1)) * w / 2.0;
  b = TextBox{text, x, y, h, angle};
  if (angle == 0)
    b.left = x + start, b.top = y - h, b.right = x + end, b.bottom = y;
  else if (angle == 90)
    b.left = x - h, b.top = y - end, b.right = x, b.bottom = y - start;
  else
    return false;
  return true;
}

inline Drawing read_drawing(const fs::path& figure) {
  Drawing out;
  const auto bytes = read_file_bytes(figure);
  if (!bytes) return out;
  const std::vector<std::string> lines = split_lines(from_cp932_lossy(*bytes));
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const char* line = lines[i].c_str();
    int n[6] = {};
    if (line[0] == 'K' && i + 1 < lines.size()) {
      const std::string text = lines[++i];
      if (std::sscanf(line, "K %d %d %d %d %d", &n[0], &n[1], &n[2], &n[3], &n[4]) != 5) continue;
      TextBox b;
      if (n[3] < kCaptionSize && text_box(text, n[0], n[1], n[2], n[3], n[4], b)) out.texts.push_back(b);
    } else if ((line[0] == 'L' || line[0] == 'Y') &&
               std::sscanf(line + 1, "%d %d %d %d", &n[0], &n[1], &n[2], &n[3]) == 4) {
      out.strokes.push_back({n[0], n[1], n[2], n[3]});
    } else if (line[0] == 'Q' && std::sscanf(line + 1, "%d %d %d %d", &n[0], &n[1], &n[2], &n[3]) == 4) {
      for (const Stroke& s : {Stroke{n[0], n[1], n[2], n[1]}, Stroke{n[2], n[1], n[2], n[3]},
                              Stroke{n[2], n[3], n[0], n[3]}, Stroke{n[0], n[3], n[0], n[1]}})
        out.strokes.push_back(s);
    } else if (line[0] == 'P' &&
               std::sscanf(line + 1, "%d %d %d %d %d %d", &n[0], &n[1], &n[2], &n[3], &n[4], &n[5]) == 6) {
      for (int k = 0; k < 3; ++k)
        out.strokes.push_back({n[2 * k], n[2 * k + 1], n[(2 * k + 2) % 6], n[(2 * k + 3) % 6]});
    }
  }
  return out;
}

inline std::string where(const fs::path& figure) {
  return figure.parent_path().parent_path().filename().string() + "/" + figure.filename().string();
}

inline std::string named(const TextBox& t) {
  return "\"" + t.text + "\" at " + std::to_string(t.x) + "," + std::to_string(t.y);
}

// The glyphs of a text: its cells less what a font leaves blank above, below and
// beside them, so that an underline at its foot or a line touching a cell's edge
// does not count.
struct Ink {
  double left, top, right, bottom;
};

inline Ink ink_of(const TextBox& t) {
  const double beside = t.size * 0.12, above = t.size * 0.15;
  if (t.angle == 0) return {t.left + beside, t.top + above, t.right - beside, t.bottom - above};
  return {t.left + above, t.top + beside, t.right - above, t.bottom - beside};
}

// Whether the segment runs through the inside of the box (Liang-Barsky clipping).
inline bool crosses(const Stroke& s, const Ink& b) {
  if (b.right <= b.left || b.bottom <= b.top) return false;
  double t0 = 0, t1 = 1;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.x1 - b.left, b.right - s.x1, s.y1 - b.top, b.bottom - s.y1};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] <= 0) return false;
      continue;
    }
    const double r = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    if (t0 >= t1) return false;
  }
  return true;
}

// Texts drawn over one another.
inline std::vector<std::string> overlaps(const fs::path& figure) {
  std::vector<std::string> out;
  const auto texts = read_drawing(figure).texts;
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const TextBox &a = texts[i], &b = texts[j];
      const bool meet = a.left < b.right - 1 && b.left < a.right - 1 && a.top < b.bottom - 1 && b.top < a.bottom - 1;
      if (meet) out.push_back(where(figure) + ": " + named(a) + " and " + named(b));
    }
  return out;
}

// Texts that a line, an arrow or a box edge of the figure runs through.
inline std::vector<std::string> crossed_texts(const fs::path& figure) {
  std::vector<std::string> out;
  const Drawing d = read_drawing(figure);
  for (const TextBox& t : d.texts) {
    const Ink ink = ink_of(t);
    for (const Stroke& s : d.strokes)
      if (crosses(s, ink)) {
        out.push_back(where(figure) + ": " + named(t) + " crossed by the line " + std::to_string(s.x1) + "," +
                      std::to_string(s.y1) + " " + std::to_string(s.x2) + "," + std::to_string(s.y2));
        break;
      }
  }
  return out;
}

// The figures whose texts no line may run through: the design-condition figures,
// the moment diagrams and, on the load diagrams, the triangle numbers and level
// labels. A load diagram's intensity labels stand where the value-label rule puts
// them beside their points, and the charts' labels stand on their grids.
inline std::vector<std::string> crossed_texts_where_checked(const fs::path& figure) {
  const std::string name = figure.filename().string();
  auto starts = [&name](const char* prefix) { return name.rfind(prefix, 0) == 0; };
  if (starts("SJOKEN") || starts("ZM_ZMT") || starts("ZM_CMT")) return crossed_texts(figure);
  if (!(starts("FRE_NMZ") || starts("FREHNR") || starts("FRE_MO"))) return {};
  std::vector<std::string> out;
  for (const std::string& found : crossed_texts(figure))
    if (found.find("kN/m") == std::string::npos) out.push_back(found);
  return out;
}

}  // namespace kpz::test::figures
