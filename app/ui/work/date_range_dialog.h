#pragma once

#include <optional>

#include <QDate>
#include <QWidget>

#include "core/work/work_analytics.h"

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace zemlora {

// Picks a range of days on one calendar: the first day chosen starts the range, the next one ends
// it (an earlier one starts it anew). Days are chosen with a click, or with the arrow keys and
// Enter; "Save" hands the range on, "Cancel" and Escape keep the old one.
class DateRangeDialog : public QWidget {
  Q_OBJECT
public:
  using Range = WorkAnalytics::Range;

  DateRangeDialog(std::optional<Range> current, QDate earliest, QDate latest, QWidget* parent = nullptr);

  void pick(QDate day);
  std::optional<QDate> start() const { return _start; }
  std::optional<QDate> end() const { return _end; }
  QCalendarWidget* calendar() const { return _calendar; }
  QPushButton* saveButton() const { return _save; }
  QPushButton* cancelButton() const { return _cancel; }

signals:
  void picked(WorkAnalytics::Range range);
  void cancelled();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void refresh();

  QCalendarWidget* _calendar;
  QLabel* _summary;
  QPushButton* _save;
  QPushButton* _cancel;
  std::optional<QDate> _start, _end;
};

}  // namespace zemlora
