#pragma once

#include <QWidget>

namespace zemlora {

// How much of the chat storage is used, on the drawer's brand-coloured header: "Storage used: …"
// and a bar filled to the used part of 100 MB.
class MemoryUsageBar : public QWidget {
  Q_OBJECT
public:
  explicit MemoryUsageBar(QWidget* parent = nullptr);

  void setUsedCharacters(qint64 characters);
  QString text() const { return _text; }
  double fraction() const { return _fraction; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _text;
  double _fraction = 0;
};

}  // namespace zemlora
