/*
 * Shows a scrolling welcome page with a fixed upper part and a list of question cards that can be
 * replaced at run time. The constructor builds the page and an empty card layout; setQuestions
 * then fills that layout, and a click on a card sends its question out through questionTapped. The
 * object name introQuestion ties the parts together: the style sheet selects the cards by it, and
 * questionCards finds them by it.
 */
#include "ui/assistant/amin_intro_panel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/kit/enter_key_press.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

QLabel* centredLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setAccessibleName(text);
  return label;
}

}  // namespace

AminIntroPanel::AminIntroPanel(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("aminIntroPanel"));
  // The page follows the viewport's width, so its labels wrap instead of running sideways; that is
  // why the horizontal scroll bar can stay off.
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("aminIntroPage"));
  // The rules select by object name, so they reach the page and the question cards without
  // restyling the labels inside. The page's name must be set for the first rule to match.
  page->setStyleSheet(QStringLiteral(
      "#aminIntroPage { background: white; }"
      "QPushButton#introQuestion { text-align: left; background: %1; border: 1px solid %2; border-radius: 12px;"
      " padding: 12px 14px; color: %3; }"
      "QPushButton#introQuestion:hover { background: %4; }"
      "QPushButton#introQuestion:focus { border: 2px solid %5; }")
                          .arg(Theme::css(Theme::color(Theme::Role::ChatAminBubble)),
                               Theme::css(Theme::color(Theme::Role::ChatUserBubble)), Theme::css(Theme::nearBlack()),
                               Theme::css(Theme::color(Theme::Role::HoverTint)), Theme::css(Theme::brand())));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 32, 24, 24);
  column->setSpacing(10);
  // Together with the equal stretch at the end, this centres the content vertically while there is
  // room to spare; once the cards fill the height, both shrink and the page scrolls.
  column->addStretch(1);

  auto* mark = new QLabel(page);
  mark->setFixedSize(88, 88);
  mark->setAlignment(Qt::AlignCenter);
  mark->setFont(Theme::iconFont(48));
  // The text is an icon name drawn in the icon font, so the accessible name is set separately to
  // give screen readers a proper word. The 44-pixel radius below is half of 88, which makes the
  // square a circle.
  mark->setText(QStringLiteral("support_agent"));
  mark->setAccessibleName(QStringLiteral("Assistant"));
  mark->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 44px;")
                          .arg(Theme::css(Theme::color(Theme::Role::ChatAminBubble)), Theme::css(Theme::brand())));
  column->addWidget(mark, 0, Qt::AlignHCenter);

  auto* title = centredLabel(QStringLiteral("Zuzuziv Uvuz"), page);
  title->setObjectName(QStringLiteral("introTitle"));
  QFont titleFont = title->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
  titleFont.setWeight(QFont::Bold);
  title->setFont(titleFont);
  title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::brand())));
  column->addWidget(title);
  auto* subtitle = centredLabel(QString::fromLatin1(kSubtitle), page);
  subtitle->setObjectName(QStringLiteral("introSubtitle"));
  subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::color(Theme::Role::SecondaryText))));
  column->addWidget(subtitle);
  column->addSpacing(12);

  _cards = new QVBoxLayout;
  _cards->setSpacing(10);
  column->addLayout(_cards);
  column->addStretch(1);
  setWidget(page);
}

// Searches the page's descendants, so it works only after the constructor has called setWidget.
QList<QAbstractButton*> AminIntroPanel::questionCards() const {
  return widget()->findChildren<QAbstractButton*>(QStringLiteral("introQuestion"));
}

void AminIntroPanel::setQuestions(const QStringList& questions) {
  // An unchanged list keeps its cards, and with them the keyboard focus. An empty list removes the
  // cards and adds none.
  if (questions == _questions) return;
  _questions = questions;
  // Deletion waits for the event loop because a card's own click may lead here; deleting it at
  // once would destroy the sender while its signal is still running.
  for (QAbstractButton* card : questionCards()) card->deleteLater();
  for (const QString& question : questions) {
    auto* card = new QPushButton(widget());
    card->setObjectName(QStringLiteral("introQuestion"));
    card->setCursor(Qt::PointingHandCursor);
    card->setAccessibleName(question);
    card->setToolTip(question);
    // A push button does not wrap its text: a label inside does, and the button takes its height.
    auto* text = new QLabel(question, card);
    text->setTextFormat(Qt::PlainText);  // questions come from outside: never markup
    text->setWordWrap(true);
    // Without this the label would take the mouse over most of the card, and the button below
    // would miss clicks there.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(14, 12, 14, 12);
    inside->addWidget(text);
    card->setMinimumHeight(48);
    EnterKeyPress::install(card);
    // The question is captured by value, since the loop's reference does not outlive this call but
    // the card does.
    connect(card, &QPushButton::clicked, this, [this, question] { emit questionTapped(question); });
    _cards->addWidget(card);
  }
}

}  // namespace zemlora
