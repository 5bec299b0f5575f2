#pragma once
// Form geometry is given in twips; the screen has 15 twips per pixel (96 dpi).

#include <QWidget>

#include <cmath>

namespace kpz {

inline constexpr int kTwipsPerPixel = 15;

inline int twips_to_pixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

inline void move_twips(QWidget* widget, int left, int top) {
  widget->move(twips_to_pixels(left), twips_to_pixels(top));
}

inline void resize_twips(QWidget* widget, int width, int height) {
  widget->resize(twips_to_pixels(width), twips_to_pixels(height));
}

}  // namespace kpz
