#pragma once

#include <optional>

#include <QPointF>
#include <QtGlobal>
#include <QString>

namespace zemlora {

// One text over the advance report page: a free text, or the measurements of a plot.
struct CustomTextItem {
  QString text;                  // possibly several lines
  QPointF position;              // top-left corner in page pixels
  double fontSize = 18;          // page pixels
  quint32 color = 0xFF000000;  // ARGB
  bool bold = false;
  std::optional<int> plotIndex;  // the plot whose measurements it holds; none for a free text
  double rotation = 0;           // degrees, about the text's centre

  bool operator==(const CustomTextItem&) const = default;
};

}  // namespace zemlora
