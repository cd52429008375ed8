#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>

namespace zemlora {

// Where the partition canvas draws what, in canvas pixels: the dashes of a flashing line, the
// place of a point's name, and the colours (ARGB) of pieces, lines and points. Pure rules, so the
// canvas widget only paints what they say.
class PartitionCanvasLayout {
public:
  static constexpr double kDash = 10;            // drawn, then as long a gap
  static constexpr double kNameNearLine = 14;    // a name this close to a line steps off it
  static constexpr double kNameOffLine = 14;
  static constexpr QPointF kNameOffset{6, -6};   // otherwise right of and above its point

  static constexpr quint32 kPiecePalette[8] = {0xFF2196F3, 0xFFFF9800, 0xFF4CAF50, 0xFF9C27B0,
                                               0xFF009688, 0xFF795548, 0xFFE91E63, 0xFF3F51B5};
  static constexpr int kPieceAlpha = 89;  // pieces are filled at 35 %
  static constexpr quint32 kBoundary = 0xFF4CAF50;
  static constexpr quint32 kLine = 0xFFF44336;
  static constexpr quint32 kLineSelected = 0xFF000000;
  static constexpr quint32 kLineLocked = 0xFF757575;
  static constexpr quint32 kLineFlashing = 0xCCF44336;
  static constexpr quint32 kEnd = 0xFF2196F3;
  static constexpr quint32 kEndActive = 0xFF000000;
  static constexpr quint32 kTouchPoint = 0xFF673AB7;
  static constexpr quint32 kCorner = 0xFFF44336;
  static constexpr quint32 kNameDisc = 0xFFFFFFFF;
  static constexpr quint32 kNameRing = 0x40000000;
  static constexpr quint32 kNameText = 0xFF000000;

  PartitionCanvasLayout() = delete;

  // The dashes of a line from a to b: 10 px drawn from a, 10 px left out, and so on; the last one
  // stops at b.
  static QList<QLineF> dashes(const QPointF& a, const QPointF& b);
  // Where a name's top-left corner goes relative to its point: 14 px off the first line that runs
  // closer than 14 px to the point, on the side of the line's normal (a→b turned a quarter in
  // canvas coordinates); 6 px right and up when no line is that close or that line has no length.
  static QPointF nameOffset(const QPointF& point, const QList<QLineF>& lines);
  static quint32 pieceColour(int index) { return kPiecePalette[((index % 8) + 8) % 8]; }
};

}  // namespace zemlora
