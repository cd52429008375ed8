#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include <QList>
#include <QPointF>
#include <QtGlobal>

#include "core/reports/custom_text_item.h"

namespace zemlora {

// What the user does to the advance report page's drawing: plot colours, the plots' measurement
// texts and the free texts placed over the page. The page draws it; every rule lives here.
class AdvanceReportState {
public:
  using Plot = QList<QPointF>;

  // What the text editor hands back.
  struct TextLook {
    QString text;
    double fontSize = 18;
    quint32 color = 0xFF000000;
    bool bold = false;
    double rotation = 0;
  };

  AdvanceReportState(QList<Plot> plots, std::optional<double> scaleFactor);

  const QList<Plot>& plots() const { return _plots; }
  const std::optional<double>& scaleFactor() const { return _scaleFactor; }
  const std::map<int, quint32>& plotColors() const { return _plotColors; }
  const std::set<int>& plotsWithDetails() const { return _plotsWithDetails; }
  const std::vector<CustomTextItem>& textItems() const { return _textItems; }

  // A colour (ARGB) for the plot, or none to clear it.
  void setPlotColor(int plot, std::optional<quint32> color);
  // Whether some text already holds the plot's measurements ("Fill Details" is then refused).
  bool hasDetailsText(int plot) const;
  // Marks the plot's corners and, unless it has them already, adds its measurement text.
  void generatePlotDetails(int plot);

  // A drag or pinch of text `index`: begin takes its size; each update moves it by `moved` since the
  // last update and sets its size to the size at the start × `scale`, both kept within the limits.
  void beginGesture(int index);
  void updateGesture(int index, QPointF moved, double scale);

  // The editor's "Apply": for an existing text (index given) the look changes and a free text's
  // wording too, place and plot stay; otherwise a new free text at (100, 100). The text is trimmed;
  // false (nothing changes) when that leaves it empty. A measurement text keeps its wording.
  bool applyText(std::optional<int> index, const TextLook& look);
  // Deletes text `index`; the last measurement text of a plot takes the plot's corner letters with it.
  void deleteText(int index);

private:
  QList<Plot> _plots;
  std::optional<double> _scaleFactor;
  std::map<int, quint32> _plotColors;
  std::set<int> _plotsWithDetails;
  std::vector<CustomTextItem> _textItems;
  double _baseFontSize = 18;
};

}  // namespace zemlora
