#pragma once
// Explanatory pictures of the rule-driven pages, drawn in code: the anchorage
// layouts of the heights sub-tab and the image list of the variable-situation
// page.

#include <vector>

#include <QPixmap>
#include <QRectF>
#include <QString>

namespace kpz {

// Section sketch of anchorage layout 0 (sheet pile or vertical pile), 1 (anchor
// slab) or 2 (coupled raked piles), lettered as the captions of its heights
// frame and of the front wall's frame.
QPixmap anchorage_figure(int layout);

// Pictures of the image list img_lst1, numbered from 1 (1 to 4); white and cyan
// on black, 390 x 190. A null pixmap for any other number.
QPixmap img_lst1_picture(int number);

// The texts a picture draws, each with the box its ink takes in the picture.
struct PictureText {
  QString text;
  QRectF box;
};
std::vector<PictureText> anchorage_figure_texts(int layout);
std::vector<PictureText> img_lst1_texts(int number);

}  // namespace kpz
