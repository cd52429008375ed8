#pragma once

#include <optional>

#include <QList>
#include <QWidget>

class QPushButton;
class QToolButton;

namespace zemlora {

// "Select Color" for one plot: "No Color", the fourteen colours (the plot's own ringed) and
// "Fill Details", dimmed while the plot's measurements are already on the page.
class PlotColorPicker : public QWidget {
  Q_OBJECT
public:
  PlotColorPicker(std::optional<quint32> current, bool hasDetails, QWidget* parent = nullptr);

  QPushButton* noColorButton() const { return _noColor; }
  QList<QToolButton*> swatches() const { return _swatches; }
  QPushButton* fillDetailsButton() const { return _fillDetails; }

signals:
  void colorChosen(std::optional<quint32> color);
  void fillDetailsRequested();

private:
  QPushButton* _noColor;
  QList<QToolButton*> _swatches;
  QPushButton* _fillDetails;
};

}  // namespace zemlora
