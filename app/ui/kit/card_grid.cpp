/*
 * Places cards row by row in square cells sized from the grid's own width. heightForWidth() and
 * place() share the same HomeLayout rules, so the height asked for matches the area the cards
 * fill.
 */
#include "ui/kit/card_grid.h"

#include <cmath>

#include "core/home/home_layout.h"

namespace zemlora {

CardGrid::CardGrid(QWidget* parent) : QWidget(parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void CardGrid::addCard(QWidget* card) {
  card->setParent(this);
  _cards << card;
  place();
  // Another card can start a new row, so the parent layout must ask for the height again.
  updateGeometry();
}

int CardGrid::columns() const { return HomeLayout::gridColumns(width()); }

int CardGrid::heightForWidth(int width) const {
  const int columns = HomeLayout::gridColumns(width);
  // Division rounded up: 7 cards in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (static_cast<int>(_cards.size()) + columns - 1) / columns;
  const double cell = HomeLayout::cellSize(width, columns);
  return static_cast<int>(std::ceil(rows * cell + (rows - 1) * HomeLayout::kGridSpacing));
}

QSize CardGrid::sizeHint() const { return QSize(600, heightForWidth(600)); }

void CardGrid::resizeEvent(QResizeEvent*) { place(); }

void CardGrid::place() {
  const int columns = this->columns();
  const double cell = HomeLayout::cellSize(width(), columns);
  for (int i = 0; i < _cards.size(); ++i) {
    const int row = i / columns, column = i % columns;
    const double x = column * (cell + HomeLayout::kGridSpacing);
    const double y = row * (cell + HomeLayout::kGridSpacing);
    _cards[i]->setGeometry(QRectF(x, y, cell, cell).toRect());
  }
}

}  // namespace zemlora
