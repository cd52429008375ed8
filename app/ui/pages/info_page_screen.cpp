/*
 * Builds a scrolling text page from a `Look`, which supplies the icons and a function from
 * language to texts. The constructor makes the lasting frame, an app bar over a scroll area, and
 * connects the language's `changed` signal to `rebuild`. `rebuild` fetches the texts again and
 * replaces the whole scrolled content. `headerCard` and `card` parent their widgets to `_column`,
 * so `_column` has to be set before they run.
 */
#include "ui/pages/info_page_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/theme.h"
#include "ui/shell/navigator.h"

namespace zemlora {

namespace {

// Plain text format keeps a `<` in the texts from being read as markup. The size is relative to
// the label's own font: a scale of 1.3 turns 10 pt into 13 pt.
QLabel* text(const QString& value, const char* objectName, double scale, bool bold, QWidget* parent) {
  auto* label = new QLabel(value, parent);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * scale);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

QWidget* iconDisc(const QString& icon, QWidget* parent) {
  auto* disc = new QLabel(parent);
  disc->setObjectName(QStringLiteral("infoIconDisc"));
  disc->setFixedSize(44, 44);
  disc->setAlignment(Qt::AlignCenter);
  disc->setPixmap(Theme::icon(icon, Theme::brand(), 24).pixmap(24, 24));
  return disc;
}

}  // namespace

InfoPageScreen::InfoPageScreen(Shell shell, Look look, QWidget* parent)
    : QWidget(parent), _shell(shell), _look(std::move(look)) {
  setObjectName(QStringLiteral("infoPage"));
  // Without this attribute a QWidget subclass does not paint a background given by a style sheet.
  setAttribute(Qt::WA_StyledBackground, true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _bar = new AppBar(QString(), true, this);
  connect(_bar, &AppBar::backRequested, &shell.navigator, &Navigator::pop);
  layout->addWidget(_bar);
  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(_scroll, 1);

  connect(&shell.context.language(), &AppLanguage::changed, this, &InfoPageScreen::rebuild);
  rebuild();
}

void InfoPageScreen::rebuild() {
  // `texts` has to be set in the `Look`, since calling an empty `std::function` throws.
  const AppText::InfoPage page = _look.texts(_shell.context.language().language());
  _bar->setTitle(page.barTitle);

  // Read before the old content goes, because the bar's range follows the content.
  const int scrolled = _scroll->verticalScrollBar()->value();
  auto* area = new QWidget;
  area->setObjectName(QStringLiteral("infoPage"));
  auto* centre = new QHBoxLayout(area);
  centre->setContentsMargins(16, 16, 16, 16);
  // From here on `_column` is the new column; the old one still exists until its area is deleted
  // below.
  _column = new QWidget(area);
  // With 1200 px of room the margins leave 1168; the column takes 950 of it and stands centred
  // with 109 free on each side.
  _column->setMaximumWidth(kMaxContentWidth);
  centre->addWidget(_column);
  auto* column = new QVBoxLayout(_column);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  column->addWidget(headerCard(page));

  auto* introduction = new QWidget(_column);
  auto* introLayout = new QVBoxLayout(introduction);
  introLayout->setContentsMargins(4, 6, 4, 6);
  introLayout->setSpacing(8);
  introLayout->addWidget(text(page.introduction.title, "infoSectionTitle", 1.3, true, introduction));
  for (const QString& paragraph : page.introduction.paragraphs)
    introLayout->addWidget(text(paragraph, "infoBody", 1.0, false, introduction));
  column->addWidget(introduction);

  // Icons are matched to cards by position. With six icons a seventh card (i = 6) gets `info`, and
  // surplus icons are ignored.
  for (int i = 0; i < page.cards.size(); ++i)
    column->addWidget(card(_look.cardIcons.value(i, QStringLiteral("info")), page.cards[i], false));
  column->addWidget(card(_look.closingIcon, page.closing, true));

  auto* footer = text(page.footer, "infoFooter", 0.85, false, _column);
  footer->setAlignment(Qt::AlignCenter);
  column->addWidget(footer);
  column->addStretch(1);

  // `takeWidget` gives the old content back to the caller, so it has to be deleted here. On the
  // first call it returns null, and deleting null does nothing.
  delete _scroll->takeWidget();
  _scroll->setWidget(area);
  // The bar keeps a value within its range, so a position past the end of shorter texts becomes
  // the end.
  _scroll->verticalScrollBar()->setValue(scrolled);
}

QWidget* InfoPageScreen::headerCard(const AppText::InfoPage& page) {
  auto* header = new QFrame(_column);
  header->setObjectName(QStringLiteral("infoHeader"));
  auto* layout = new QVBoxLayout(header);
  layout->setContentsMargins(24, 28, 24, 28);
  layout->setSpacing(10);
  auto* picture = new QLabel(header);
  picture->setAlignment(Qt::AlignCenter);
  if (!_look.headerImage.isEmpty())
    picture->setPixmap(Theme::logoBadge(_look.headerImage, 84));
  else
    picture->setPixmap(Theme::icon(_look.headerIcon, Qt::white, 56).pixmap(56, 56));
  layout->addWidget(picture);
  auto* heading = text(page.heading, "infoHeading", 1.6, true, header);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);
  auto* subtitle = text(page.subtitle, "infoSubtitle", 1.05, false, header);
  subtitle->setAlignment(Qt::AlignCenter);
  layout->addWidget(subtitle);
  return header;
}

QWidget* InfoPageScreen::card(const QString& icon, const AppText::InfoBlock& block, bool closing) {
  auto* frame = new QFrame(_column);
  frame->setProperty("sectionCard", true);
  // Has no parent until one of the two branches below adds it to the frame's own layout, under the
  // icon or beside it.
  auto* body = new QVBoxLayout;
  body->setSpacing(6);
  auto* title = text(block.title, "infoCardTitle", closing ? 1.2 : 1.1, true, frame);
  body->addWidget(title);
  for (const QString& paragraph : block.paragraphs) body->addWidget(text(paragraph, "infoBody", 1.0, false, frame));

  if (closing && !_look.closingIconBeside) {
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    layout->addWidget(iconDisc(icon, frame), 0, Qt::AlignHCenter);
    title->setAlignment(Qt::AlignCenter);
    // Starts at 1, since item 0 is the title, centred just above.
    for (int i = 1; i < body->count(); ++i)
      if (auto* label = qobject_cast<QLabel*>(body->itemAt(i)->widget())) label->setAlignment(Qt::AlignCenter);
    layout->addLayout(body);
    return frame;
  }
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(14);
  layout->addWidget(iconDisc(icon, frame), 0, Qt::AlignTop);
  layout->addLayout(body, 1);
  return frame;
}

}  // namespace zemlora
