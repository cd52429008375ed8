#pragma once

#include <QWidget>

namespace zemlora {

// Lays its child cards in square cells: 5, 4 or 3 columns by its own width, 12 between cells.
// Its height follows its width, so it sits in a scrolling column without scrolling itself.
class CardGrid : public QWidget {
  Q_OBJECT
public:
  explicit CardGrid(QWidget* parent = nullptr);
  void addCard(QWidget* card);
  int columns() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void place();
  QList<QWidget*> _cards;
};

}  // namespace zemlora
