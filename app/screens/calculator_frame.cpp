/*
 * Builds the frame around a calculator: an app bar on top, and below it a CalculatorHost that
 * wraps the scrolling page. Derived screens fill the page through addCard and set the bar's title.
 * Resize and show events both lead to updateWide, which emits wideChanged when the window crosses
 * the width limit.
 */
#include "screens/calculator_frame.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/app_context.h"
#include "core/app_language.h"
#include "core/app_text.h"
#include "core/calculator_placement.h"
#include "screens/history_screen.h"
#include "widgets/app_bar.h"
#include "widgets/calculator_host.h"
#include "widgets/navigator.h"
#include "widgets/overlay_host.h"

namespace zemlora {

CalculatorFrame::CalculatorFrame(Shell shell, QWidget* parent) : QWidget(parent), _shell(shell) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _appBar = new AppBar(QString(), true, this);
  connect(_appBar, &AppBar::backRequested, &_shell.navigator, &Navigator::pop);
  QToolButton* history = _appBar->addAction(QStringLiteral("history"), AppText::history(isHindi()));
  history->setObjectName(QStringLiteral("historyButton"));
  connect(history, &QToolButton::clicked, this, [this] { _shell.navigator.push(new HistoryScreen(_shell)); });
  // The button is the connection's context, so the connection ends with it and the captured
  // pointer cannot outlive it.
  connect(&_shell.context.language(), &AppLanguage::changed, history,
          [this, history] {
            history->setAccessibleName(AppText::history(isHindi()));
            history->setToolTip(AppText::history(isHindi()));
          });
  layout->addWidget(_appBar);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("calculatorPage"));
  page->setStyleSheet(QStringLiteral("#calculatorPage { background: #F3F6F5; }"));
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(16, 16, 16, 24);
  auto* column = new QWidget(page);
  column->setMaximumWidth(1100);
  _column = new QVBoxLayout(column);
  _column->setContentsMargins(0, 0, 0, 0);
  _column->setSpacing(14);
  // Keeps the cards at the top; addCard relies on this stretch staying last.
  _column->addStretch(1);
  // The column takes the width up to its maximum; what is left centres it.
  row->addStretch(1);
  // With 1400 px inside the margins the column stops at 1100 and each side gets 150.
  row->addWidget(column, 1000);
  row->addStretch(1);
  scroll->setWidget(page);

  _host = new CalculatorHost(scroll, _shell.context.calculatorState(), _shell.context.calculatorVisibility(),
                             _shell.overlays, CalculatorHost::Options{}, this);
  layout->addWidget(_host, 1);
}

// Inserts before the closing stretch, so cards keep the order they were added in: with two cards
// the count is 3 and the new one goes to index 2.
void CalculatorFrame::addCard(QWidget* card) { _column->insertWidget(_column->count() - 1, card); }

void CalculatorFrame::setTitle(const QString& title) { _appBar->setTitle(title); }

bool CalculatorFrame::isHindi() const { return _shell.context.language().isHindi(); }

void CalculatorFrame::showCapMessage(const QString& text) {
  _shell.overlays.showSnackBar(text, QColor(0xF5, 0x7C, 0x00), 3000);
}

void CalculatorFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateWide();
}

void CalculatorFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateWide();
}

// Measures the top-level window, not this widget. That window can change when the frame is put
// into another parent, so showing checks again as well as resizing.
void CalculatorFrame::updateWide() {
  const bool wide = CalculatorPlacement::isWide(window()->width());
  // The state starts as narrow, so a window that opens narrow emits nothing and listeners must
  // begin with their narrow arrangement.
  if (wide == _wide) return;
  _wide = wide;
  emit wideChanged(wide);
}

}  // namespace zemlora
