/*
 * Builds the page a calculator sits in: an app bar on top and, below it, a keypad host around a
 * scrolling, centred column of cards. A subclass adds its cards in display order and calls
 * addResultSection at the point where the results belong; the other result methods use pointers
 * that are null until then. Result rows are not updated but rebuilt from texts on each call.
 * Showing and resizing both lead to updateWide, which emits wideChanged when the window has
 * crossed the width limit.
 */
#include "ui/calculators/calculator_frame.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "core/location_units/global_area_unit_provider.h"
#include "platform/preference_store.h"
#include "core/keypad/calculator_placement.h"
#include "ui/history/history_screen.h"
#include "ui/kit/section_card.h"
#include "ui/kit/app_bar.h"
#include "ui/keypad/calculator_host.h"
#include "ui/shell/navigator.h"
#include "ui/calculators/calculate_report_bar.h"
#include "ui/shell/overlay_host.h"
#include "ui/kit/theme.h"
#include "ui/calculators/unit_result_widget.h"

namespace zemlora {

namespace {

// A result row, or (boxed) the total in its tinted box.
QWidget* resultRow(const QString& iconName, const QString& text, bool boxed, QWidget* parent) {
  auto* row = new QFrame(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(boxed ? 12 : 0, boxed ? 10 : 2, boxed ? 12 : 0, boxed ? 10 : 2);
  if (boxed) {
    row->setObjectName(QStringLiteral("totalBox"));
    // Together with the stretch added at the end this centres the icon and text in the box. A
    // plain row has no such stretches and gives the spare width to its label.
    layout->addStretch(1);
  }
  auto* icon = new QLabel(row);
  icon->setPixmap(Theme::icon(iconName, Theme::brand(), 20).pixmap(20, 20));
  auto* label = new QLabel(text, row);
  // resultTexts finds the labels by these two names, so both places must change together.
  label->setObjectName(boxed ? QStringLiteral("totalLine") : QStringLiteral("resultRow"));
  label->setAccessibleName(text);
  label->setWordWrap(!boxed);  // a wrapping label between stretches would be squeezed
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (boxed) {
    QFont font = label->font();
    font.setWeight(QFont::Bold);
    font.setPointSizeF(font.pointSizeF() * 1.1);
    label->setFont(font);
  }
  layout->addWidget(icon);
  layout->addWidget(label, boxed ? 0 : 1);
  if (boxed) layout->addStretch(1);
  return row;
}

}  // namespace

CalculatorFrame::CalculatorFrame(Shell shell, QWidget* parent)
    : QWidget(parent), _shell(shell), _session(shell.context.unitProvider(), shell.context.preferences()) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _appBar = new AppBar(QString(), true, this);
  connect(_appBar, &AppBar::backRequested, &_shell.navigator, &Navigator::pop);
  QToolButton* history = _appBar->addAction(QStringLiteral("history"), AppText::history(language()));
  history->setObjectName(QStringLiteral("historyButton"));
  connect(history, &QToolButton::clicked, this, [this] { _shell.navigator.push(new HistoryScreen(_shell)); });
  // The button is the context object, so the connection ends with it and the lambda cannot run on
  // a deleted button.
  connect(&_shell.context.language(), &AppLanguage::changed, history,
          [this, history] {
            history->setAccessibleName(AppText::history(language()));
            history->setToolTip(AppText::history(language()));
          });
  layout->addWidget(_appBar);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("calculatorPage"));
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(16, 16, 16, 24);
  auto* column = new QWidget(page);
  column->setMaximumWidth(1100);
  _column = new QVBoxLayout(column);
  _column->setContentsMargins(0, 0, 0, 0);
  _column->setSpacing(14);
  // This stretch stays last and pushes the cards to the top when they do not fill the page.
  _column->addStretch(1);
  // The column takes the width up to its maximum; what is left centres it.
  row->addStretch(1);
  // 1000 against 1 and 1 leaves the side gaps next to nothing until the column reaches its 1100
  // px. On a 1532 px page, 32 px go to the margins and (1500 - 1100) / 2 = 200 px are left on
  // either side.
  row->addWidget(column, 1000);
  row->addStretch(1);
  scroll->setWidget(page);

  _host = new CalculatorHost(scroll, _shell.context.calculatorState(), _shell.context.calculatorVisibility(),
                             _shell.overlays, CalculatorHost::Options{}, this);
  layout->addWidget(_host, 1);
}

// count() - 1 is the index of the closing stretch. With two cards in place count() is 3, so the
// next card goes in at 2, below them and above the stretch.
void CalculatorFrame::addCard(QWidget* card) { _column->insertWidget(_column->count() - 1, card); }

void CalculatorFrame::setTitle(const QString& title) { _appBar->setTitle(title); }

Language CalculatorFrame::language() const { return _shell.context.language().language(); }

void CalculatorFrame::showCapMessage(const QString& text) {
  _shell.overlays.showSnackBar(text, Theme::color(Theme::Role::CapNotice), 3000);
}

void CalculatorFrame::addResultSection() {
  _bar = new CalculateReportBar;
  addCard(_bar);
  _resultsCard = new SectionCard;
  _resultsCard->setObjectName(QStringLiteral("resultsCard"));
  _resultRows = new QWidget(_resultsCard);
  // Constructed with a parent, the layout installs itself on _resultRows, which owns it from then
  // on.
  new QVBoxLayout(_resultRows);
  _resultRows->layout()->setContentsMargins(0, 0, 0, 0);
  _resultsCard->body()->addWidget(_resultRows);
  _resultsCard->hide();
  addCard(_resultsCard);
  _unitsCard = new SectionCard;
  _unitsCard->setObjectName(QStringLiteral("unitsCard"));
  _unitResults = new UnitResultWidget(_shell.context.unitProvider(), _shell.context.language(), _unitsCard);
  _unitsCard->body()->addWidget(_unitResults);
  addCard(_unitsCard);
}

// addResultSection leaves these texts empty, so this has to run after it and again at each
// language change.
void CalculatorFrame::retranslateResultSection() {
  const Language language = this->language();
  _bar->setLabels(AppText::calculateArea(language),
                  AppText::makeReport(language));
  _resultsCard->setTitle(QStringLiteral("🧮 ") + AppText::calculationResults(language));
  _unitsCard->setTitle(QStringLiteral("📏 ") + AppText::selectedUnits(language));
}

void CalculatorFrame::setResultRows(const QStringList& rows, const QString& rowIcon, const QString& totalLine) {
  // Deleting at once keeps old labels from turning up in resultTexts beside the new ones. Only
  // direct children are listed because each row deletes its own icon and label; listing those too
  // would delete them twice. The layout is not a widget and survives.
  qDeleteAll(_resultRows->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  for (const QString& row : rows) _resultRows->layout()->addWidget(resultRow(rowIcon, row, false, _resultRows));
  // An empty total line adds no box, so empty rows with an empty total clear the card.
  if (!totalLine.isEmpty())
    _resultRows->layout()->addWidget(resultRow(QStringLiteral("summarize"), totalLine, true, _resultRows));
}

QStringList CalculatorFrame::resultTexts() const {
  QStringList texts;
  // The icons are QLabels as well; the object name keeps them out of the list.
  for (QLabel* label : _resultRows->findChildren<QLabel*>())
    if (label->objectName() == QLatin1String("resultRow") || label->objectName() == QLatin1String("totalLine"))
      texts.append(label->text());
  return texts;
}

void CalculatorFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateWide();
}

// Until the frame has been put into its window, window() is the topmost widget it has so far,
// possibly the frame itself, so the width is measured again on showing.
void CalculatorFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateWide();
}

void CalculatorFrame::updateWide() {
  const bool wide = CalculatorPlacement::isWide(window()->width());
  // Listeners rearrange their cards on the signal, so it is held back while the answer stays the
  // same. _wide starts as false, so a narrow start emits nothing.
  if (wide == _wide) return;
  _wide = wide;
  emit wideChanged(wide);
}

}  // namespace zemlora
