#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QScrollArea;

namespace zemlora {

// The start page's strip of PDF quality levels: the chosen level is filled green. On windows wider
// than 400 the six buttons share the width; narrower ones scroll them in a row.
class PdfQualityBar : public QWidget {
  Q_OBJECT
public:
  explicit PdfQualityBar(double quality, QWidget* parent = nullptr);

  void setQuality(double quality);
  double quality() const { return _quality; }
  const QList<QPushButton*>& buttons() const { return _buttons; }
  bool isScrolling() const;
  // The window's width decides the strip's height, type size and whether it scrolls.
  void fitWidth(int windowWidth);

signals:
  // A level chosen by the user.
  void chosen(const QString& label, double factor);

private:
  double _quality;
  QList<QPushButton*> _buttons;
  QScrollArea* _scroll;
  QWidget* _row;
  QHBoxLayout* _rowLayout;
  int _windowWidth = 0;
};

}  // namespace zemlora
