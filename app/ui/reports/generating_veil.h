#pragma once

#include <QTimer>
#include <QWidget>

namespace zemlora {

// Laid over its parent while a PDF is made: dims it, takes its clicks and shows a turning ring
// with "Generating PDF...". Follows the parent's size.
class GeneratingVeil : public QWidget {
  Q_OBJECT
public:
  explicit GeneratingVeil(QWidget* parent);

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QTimer _spin;
  int _angle = 0;
};

}  // namespace zemlora
