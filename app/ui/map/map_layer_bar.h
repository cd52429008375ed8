#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QScrollArea;

namespace zemlora {

// The strip of the open project's layers over the plan: one chip per layer in order, the shown one
// filled with the brand colour. A chip shows its layer; the strip scrolls sideways, by the wheel too.
class MapLayerBar : public QWidget {
  Q_OBJECT
public:
  explicit MapLayerBar(QWidget* parent = nullptr);

  void setLayers(const QStringList& names, int current);
  const QList<QPushButton*>& chips() const { return _chips; }

signals:
  void layerChosen(int index);

private:
  QScrollArea* _scroll;
  QWidget* _row;
  QHBoxLayout* _rowLayout;
  QList<QPushButton*> _chips;
  QStringList _names;
  int _current = -1;
};

}  // namespace zemlora
