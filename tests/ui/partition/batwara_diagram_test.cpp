/*
 * Renders the partition diagram from small JSON results and checks its size hint and single pixels
 * of the grabbed image. Colours are compared by channel with some slack, so antialiasing does not
 * break the checks.
 */
#include <QImage>

#include <gtest/gtest.h>

#include "ui/partition/batwara_diagram.h"

using zemlora::BatwaraDiagram;
using zemlora::BatwaraResult;
using Json = nlohmann::ordered_json;

namespace {

// Grabbing paints the widget without showing it. If BATWARA_DIAGRAM_PNG is set, the image is also
// saved under that path for viewing.
QImage render(const char* text) {
  BatwaraDiagram diagram(*BatwaraResult::fromJson(Json::parse(text)));
  diagram.resize(300, diagram.sizeHint().height());
  const QImage image = diagram.grab().toImage();
  if (const char* out = std::getenv("BATWARA_DIAGRAM_PNG")) image.save(QString::fromLocal8Bit(out));
  return image;
}

TEST(BatwaraDiagram, IsTwoHundredEightyHighWithAGapBelow) {
  BatwaraDiagram diagram(*BatwaraResult::fromJson(Json::parse(R"({"total_area": 1})")));
  // 280 for the framed drawing plus 12 for the gap.
  EXPECT_EQ(diagram.sizeHint().height(), 292);
  EXPECT_FALSE(diagram.accessibleName().isEmpty());
}

TEST(BatwaraDiagram, PaintsPlotsLettersAndLines) {
  const QImage image = render(R"({"total_area": 200,
      "plots": [{"name": "A", "area": 100, "polygon": [[0,0],[20,0],[20,10],[0,10]]},
                {"name": "B", "area": 100, "polygon": [[10,0],[20,0],[20,10],[10,10]]}],
      "main_sides": [{"points": [[0,0],[20,0]]}, {"points": [[20,0],[20,10]]}, {"points": [[20,10],[0,10]]},
                     {"points": [[0,10],[0,0]]}],
      "internal_lines": [{"name": "L1", "length": 10, "line": [[10,0],[10,10]]}]})");
  // The internal line runs down the middle in red.
  const QColor middle = image.pixelColor(image.width() / 2, 140);
  // The line at x 10 halves the plot's width of 20, so it falls on the middle column; 140 is half
  // of the 280 height.
  EXPECT_GT(middle.red(), 200);
  EXPECT_LT(middle.green(), 120);
  // The green frame closes at 280 px; below it lies the plain 12 px gap.
  const QColor frame = image.pixelColor(150, 279);
  EXPECT_GT(frame.green(), frame.red() + 50);
  // Two distant points in the gap must match, so nothing is painted there.
  EXPECT_EQ(image.pixelColor(150, 286), image.pixelColor(2, 290));
  EXPECT_LT(image.pixelColor(150, 286).green(), image.pixelColor(150, 286).red() + 20);
}

}  // namespace
