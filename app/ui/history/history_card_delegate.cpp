/*
 * Turns a history card into a list of positioned pieces and paints them in order. Both sizeHint
 * and paint call the same layout function: the first takes the row's height from the last piece,
 * the second draws the pieces before it. Layout works in card-local coordinates with a running y,
 * so each block starts where the preceding one ended. Nothing is cached, and row heights match the
 * painting as long as both calls get the same width and font.
 */
#include "ui/history/history_card_delegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

#include "ui/partition/batwara_diagram.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

QFont scaled(const QFont& base, double factor, QFont::Weight weight = QFont::Normal) {
  QFont font = base;
  font.setPointSizeF(base.pointSizeF() * factor);
  font.setWeight(weight);
  return font;
}

// The height of the test rectangle, 1 << 20, is in effect unlimited, so width alone decides where
// the text wraps.
int textHeight(const QString& text, const QFont& font, int width) {
  return QFontMetrics(font).boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height();
}

}  // namespace

HistoryCardDelegate::HistoryCardDelegate(const HistoryListModel& model, QObject* parent)
    : QStyledItemDelegate(parent), _model(model) {}

QList<HistoryCardDelegate::Piece> HistoryCardDelegate::layout(const HistoryListModel::Card& card, int width,
                                                             const QFont& base) const {
  QList<Piece> pieces;
  int left = kOuterMargin + kPadding;
  // At a width of 600, left is 8 + 16 = 24 and inner is 600 - 48 = 552. The floor of 40 keeps the
  // wrapping width positive in very narrow views.
  int inner = std::max(40, width - 2 * left);
  int y = kOuterMargin + kPadding;
  const QColor text = Theme::nearBlack();
  // Captures by reference: it advances y itself, and later changes to left and inner apply to the
  // lines added after them.
  auto addText = [&](const QString& line, const QFont& font, const QColor& color, int gapAfter = 4) {
    const int h = textHeight(line, font, inner);
    pieces.append({Piece::Text, QRect(left, y, inner, h), line, font, color});
    y += h + gapAfter;
  };
  // Uses 13 of height: 4 above the line, 1 for the line and 8 below it.
  auto addDivider = [&] {
    y += 4;
    pieces.append({Piece::Divider, QRect(left, y, inner, 1), {}, {}, Theme::color(Theme::Role::OutlineVariant)});
    y += 9;
  };
  const QFont normal = scaled(base, 1.0);
  const QFont bold = scaled(base, 1.0, QFont::DemiBold);

  addText(card.title, scaled(base, 1.12, QFont::Bold), text, 2);
  addText(card.time, scaled(base, 0.85), Theme::color(Theme::Role::TimeText));
  addDivider();
  if (card.partition) {
    const BatwaraCardContent& p = *card.partition;
    // A temporary diagram is built just to ask for its height; paint builds another one to draw.
    const int diagramHeight = BatwaraDiagram(p.result).sizeHint().height();
    pieces.append({Piece::Diagram, QRect(left, y, inner, diagramHeight), {}, {}, {}});
    y += diagramHeight;
    addText(p.totalLine, bold, text);
    for (const QString& line : p.plotLines) addText(line, normal, text);
    addDivider();
    // The Bihar units stand in an inner card.
    const int boxIndex = static_cast<int>(pieces.size());
    // Appended before its contents so that it is painted beneath them. Its height is not known
    // yet, so the rectangle is filled in later through the index; a reference could dangle once
    // further appends reallocate the list.
    pieces.append({Piece::InnerBox, QRect(), {}, {}, Theme::color(Theme::Role::SectionBackground)});
    const int boxTop = y;
    // Narrows the text column by 12 on both sides, for example from 552 to 528, until the inner
    // card is closed.
    left += 12;
    inner -= 24;
    y += 10;
    addText(BatwaraCardContent::biharHeading(), bold, Theme::brand());
    addDivider();
    for (const QString& line : p.biharPlotLines) addText(line, normal, text);
    y += 6;
    addDivider();
    addText(p.biharTotalLine, bold, text);
    y += 6;
    // The column must be restored before the rectangle is set, because the box spans the full
    // inner width, not the narrowed one.
    left -= 12;
    inner += 24;
    pieces[boxIndex].rect = QRect(left, boxTop, inner, y - boxTop);
    y += 6;
    addDivider();
    addText(BatwaraCardContent::sidesHeading(), bold, text);
    for (const QString& line : p.sideLines) addText(line, normal, text);
    addDivider();
    addText(BatwaraCardContent::internalHeading(), bold, text);
    for (const QString& line : p.internalLineLines) addText(line, normal, text);
  } else {
    addText(card.inputsHeading, normal, text);
    for (const QString& line : card.inputs) addText(line, normal, text, 2);
    y += 6;
    addText(card.resultsHeading, bold, text);
    for (const QString& line : card.results) addText(line, normal, Theme::brand().darker(115), 2);
  }
  // Closes the card with its padding and outer margin. After a partition card's last line y
  // already includes a gap of 4, so 4 + 16 - 4 + 8 leaves 24 below the text, the same as above the
  // title.
  y += kPadding - 4 + kOuterMargin;
  // The card's own rectangle travels as the last piece's bottom; callers read it from y.
  pieces.append({Piece::InnerBox, QRect(0, 0, width, y), QStringLiteral("card"), {}, {}});
  return pieces;
}

QSize HistoryCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The delegate's parent is expected to be the view, whose viewport gives the width that text
  // must wrap to. With another parent the option's width is used, and 600 stands in when no
  // positive width is known.
  int width = option.rect.width();
  if (auto* view = qobject_cast<const QAbstractItemView*>(parent())) width = view->viewport()->width();
  if (width <= 0) width = 600;
  const QList<Piece> pieces = layout(_model.card(index.row()), width, option.font);
  return QSize(width, pieces.last().rect.height());
}

void HistoryCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const HistoryListModel::Card& card = _model.card(index.row());
  const QList<Piece> pieces = layout(card, option.rect.width(), option.font);
  painter->save();
  // Pieces are laid out from the card's own origin, so the painter is moved to the row's corner
  // first.
  painter->translate(option.rect.topLeft());
  painter->setRenderHint(QPainter::Antialiasing);

  const QRectF cardRect = QRectF(kOuterMargin, kOuterMargin, option.rect.width() - 2 * kOuterMargin,
                                 pieces.last().rect.height() - 2 * kOuterMargin);
  // A soft shadow under a white rounded card.
  painter->setPen(Qt::NoPen);
  painter->setBrush(Theme::shade(18));
  painter->drawRoundedRect(cardRect.translated(0, 2), 12, 12);
  painter->setBrush(Qt::white);
  const bool focused = option.state & QStyle::State_HasFocus;
  painter->setPen(focused ? QPen(Theme::brand(), 2) : QPen(Theme::color(Theme::Role::OutlineVariant), 1));
  painter->drawRoundedRect(cardRect, 12, 12);

  // Stops one short of the end: the last piece carries the row's size and must not be drawn as a
  // box.
  for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    switch (piece.kind) {
      case Piece::Text:
        painter->setFont(piece.font);
        painter->setPen(piece.color);
        painter->drawText(piece.rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, piece.text);
        break;
      case Piece::Divider:
        painter->fillRect(piece.rect, piece.color);
        break;
      case Piece::InnerBox:
        painter->setPen(QPen(Theme::color(Theme::Role::OutlineVariant), 1));
        painter->setBrush(piece.color);
        painter->drawRoundedRect(QRectF(piece.rect), 10, 10);
        break;
      case Piece::Diagram: {
        // The diagram is a widget that is never shown. It gets the size reserved by layout and is
        // rendered into this painter; without the DrawWindowBackground flag its own background is
        // left out. The inner save and restore keep its translation from moving the pieces that
        // follow.
        BatwaraDiagram diagram(card.partition->result);
        diagram.resize(piece.rect.size());
        painter->save();
        painter->translate(piece.rect.topLeft());
        diagram.render(painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter->restore();
        break;
      }
    }
  }
  painter->restore();
}

}  // namespace zemlora
