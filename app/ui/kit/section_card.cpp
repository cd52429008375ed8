/*
 * Builds a frame with a bold title and an empty body layout that callers fill through body. The
 * constructor ends with setTitle, so a first title and a later one follow the same path.
 */
#include "ui/kit/section_card.h"

#include <QVBoxLayout>

#include "ui/kit/theme.h"

namespace zemlora {

SectionCard::SectionCard(const QString& title, QWidget* parent) : QFrame(parent), _title(new QLabel(this)) {
  // Styled by a property, so callers stay free to name their cards.
  setProperty("sectionCard", true);
  setAttribute(Qt::WA_StyledBackground, true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 14, 18, 16);
  column->setSpacing(10);
  QFont font = _title->font();
  font.setPointSizeF(font.pointSizeF() * 1.15);
  font.setWeight(QFont::Bold);
  _title->setFont(font);
  QPalette palette = _title->palette();
  palette.setColor(QPalette::WindowText, Theme::brand());
  _title->setPalette(palette);
  _title->setWordWrap(true);
  column->addWidget(_title);
  _body = new QVBoxLayout;
  _body->setSpacing(8);
  column->addLayout(_body);
  setTitle(title);
}

void SectionCard::setTitle(const QString& title) {
  _title->setText(title);
  _title->setAccessibleName(title);
  // A hidden label takes no room in the column, so a card without a title starts with its body.
  _title->setVisible(!title.isEmpty());
}

}  // namespace zemlora
