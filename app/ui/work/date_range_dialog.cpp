/*
 * Lets the user choose a start and an end day on one calendar. Clicks and the keys caught by
 * eventFilter() both lead to pick(), which changes _start and _end and calls refresh() to update
 * the summary, the marks and the Save button. An end is never held without a start, nor before it.
 * The dialog only emits picked or cancelled; closing it is left to its owner.
 */
#include "ui/work/date_range_dialog.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include "ui/kit/theme.h"

namespace zemlora {

namespace {

QString dayText(const std::optional<QDate>& day) {
  return day ? day->toString(QStringLiteral("d MMM yyyy")) : QStringLiteral("–");
}

}  // namespace

DateRangeDialog::DateRangeDialog(std::optional<Range> current, QDate earliest, QDate latest, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("dateRangeDialog"));
  setAccessibleName(QStringLiteral("Select Date Range"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 12);
  auto* title = new QLabel(QStringLiteral("Select Date Range"), this);
  title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
  layout->addWidget(title);
  _summary = new QLabel(this);
  _summary->setTextFormat(Qt::PlainText);
  _summary->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::color(Theme::Role::MutedText))));
  layout->addWidget(_summary);

  _calendar = new QCalendarWidget(this);
  _calendar->setAccessibleName(QStringLiteral("Calendar"));
  _calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  _calendar->setGridVisible(false);
  _calendar->setDateRange(earliest, latest);
  // The calendar opens on the end of the current range, held within the limits: if that is 5 July
  // and the latest day 30 June, it opens on 30 June. The limits must be in order for the clamp to
  // work.
  _calendar->setSelectedDate(current ? std::clamp(current->end, earliest, latest) : latest);
  _calendar->setMinimumSize(300, 240);
  // Enter picks the highlighted day; a mouse click picks the day clicked.
  if (auto* days = _calendar->findChild<QTableView*>()) days->installEventFilter(this);
  connect(_calendar, &QCalendarWidget::clicked, this, &DateRangeDialog::pick);
  layout->addWidget(_calendar);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  _cancel = new QPushButton(QStringLiteral("Cancel"), this);
  _save = new QPushButton(QStringLiteral("Save"), this);
  for (QPushButton* button : {_cancel, _save}) {
    button->setMinimumHeight(36);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: bold; border: none; padding: 4px 14px; }"
                                         "QPushButton:focus { background: %2; border-radius: 8px; }"
                                         "QPushButton:disabled { color: %3; }")
                              .arg(Theme::css(Theme::brand()), Theme::css(Theme::color(Theme::Role::BrandTint)),
                                   Theme::css(Theme::color(Theme::Role::FaintText))));
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  connect(_cancel, &QPushButton::clicked, this, &DateRangeDialog::cancelled);
  connect(_save, &QPushButton::clicked, this, [this] {
    if (_start && _end) emit picked(Range{*_start, *_end});
  });

  // An earlier range may reach past the limits, so both ends are clamped before being shown as the
  // choice.
  if (current) {
    _start = std::clamp(current->start, earliest, latest);
    _end = std::clamp(current->end, earliest, latest);
  }
  refresh();
  setFocusProxy(_calendar);
}

void DateRangeDialog::pick(QDate day) {
  if (!day.isValid()) return;
  // A day starts a new range when there is no start, when a range is complete, or when it lies
  // before the start. Picking 10 and then 15 gives 10 to 15; a further 12 starts again at 12.
  // Picking 10 and then 8 moves the start to 8, and picking 10 twice gives a one-day range.
  if (!_start || _end || day < *_start) {
    _start = day;
    _end.reset();
  } else {
    _end = day;
  }
  refresh();
}

void DateRangeDialog::refresh() {
  _summary->setText(QStringLiteral("Start: %1    End: %2").arg(dayText(_start), dayText(_end)));
  _save->setEnabled(_start && _end);
  // The chosen days are marked on the calendar.
  _calendar->setDateTextFormat(QDate(), QTextCharFormat());
  if (_start) {
    QTextCharFormat inside;
    inside.setBackground(Theme::color(Theme::Role::BrandTint));
    QTextCharFormat edge;
    edge.setBackground(Theme::brand());
    edge.setForeground(Qt::white);
    // With only a start chosen, the range is that single day, marked as an edge.
    const QDate last = _end.value_or(*_start);
    for (QDate day = *_start; day <= last; day = day.addDays(1)) _calendar->setDateTextFormat(day, inside);
    // The edges are set after the loop, which has already given them the inner format.
    _calendar->setDateTextFormat(*_start, edge);
    _calendar->setDateTextFormat(last, edge);
  }
  _calendar->setAccessibleDescription(_summary->text());
}

bool DateRangeDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      pick(_calendar->selectedDate());
      // The key stops here, so the calendar's table does not handle it as well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zemlora
