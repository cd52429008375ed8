#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace zemlora {

// The partition editor's list of piece areas, painted as lines of text in the pieces' colours: a
// drag changes it on every step, and a few hundred labels laid out anew each time would cost more
// than the drawing itself. Its accessible description reads the whole list.
class PieceAreaBox : public QWidget {
  Q_OBJECT
public:
  struct Line {
    QString text;
    QColor colour;
    bool main = true;  // the piece's own line, bold; its unit lines are indented below it
    bool operator==(const Line& other) const = default;
  };

  explicit PieceAreaBox(QWidget* parent = nullptr);

  void setLines(const QList<Line>& lines);
  const QList<Line>& lines() const { return _lines; }
  QStringList texts() const;

  QSize sizeHint() const override { return _size; }
  QSize minimumSizeHint() const override { return _size; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void measure();

  QList<Line> _lines;
  QSize _size;
};

}  // namespace zemlora
