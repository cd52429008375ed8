/*
 * Shows a calendar with Cancel and OK and hands the outcome to a waiting coroutine. The widget
 * itself only emits picked or cancelled; pick turns these into a stored day and a closed overlay
 * entry, then resumes once that entry has closed. A close without a picked day leaves the result
 * empty.
 */
#include "ui/kit/date_picker_dialog.h"

#include <algorithm>
#include <memory>

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shell/overlay_host.h"

namespace zemlora {

DatePickerDialog::DatePickerDialog(QDate initial, QDate first, QDate last, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("datePicker"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 12);
  _calendar = new QCalendarWidget(this);
  _calendar->setLocale(QLocale(QLocale::English));
  _calendar->setGridVisible(false);
  _calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  // std::clamp needs its lower limit not to exceed the upper one, so a reversed range shrinks to
  // its first day: 10 May to 3 May leaves just 10 May.
  if (last < first) last = first;
  _calendar->setDateRange(first, last);
  _calendar->setSelectedDate(std::clamp(initial, first, last));
  _calendar->setAccessibleName(QStringLiteral("Select date"));
  column->addWidget(_calendar);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  _cancel = new QPushButton(QStringLiteral("Cancel"), this);
  _ok = new QPushButton(QStringLiteral("OK"), this);
  _ok->setDefault(true);
  for (QPushButton* button : {_cancel, _ok}) {
    button->setAccessibleName(button->text());
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(button);
  }
  column->addLayout(buttons);
  connect(_cancel, &QPushButton::clicked, this, &DatePickerDialog::cancelled);
  connect(_ok, &QPushButton::clicked, this, [this] { emit picked(_calendar->selectedDate()); });
  connect(_calendar, &QCalendarWidget::activated, this, [this](QDate day) { emit picked(day); });
}

QCoro::Task<std::optional<QDate>> DatePickerDialog::pick(OverlayHost& overlays, QDate initial, QDate first,
                                                         QDate last) {
  auto* picker = new DatePickerDialog(initial, first, last);
  // Shared by the coroutine and the handler below, so the value lives as long as either of them
  // needs it.
  auto result = std::make_shared<std::optional<QDate>>();
  QPointer<OverlayEntry> entry = overlays.showDialog(picker, true);
  connect(picker, &DatePickerDialog::picked, entry, [result, entry](QDate day) {
    *result = day;
    // The day is stored before this close, because closing is what lets pick resume and read it.
    if (entry) entry->close();
  });
  connect(picker, &DatePickerDialog::cancelled, entry, [entry] {
    if (entry) entry->close();
  });
  picker->calendar()->setFocus();
  co_await OverlayHost::closedOf(entry);
  co_return *result;
}

}  // namespace zemlora
