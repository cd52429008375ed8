#pragma once

#include <optional>

#include <QDate>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QCalendarWidget;
class QPushButton;

namespace zemlora {

class OverlayHost;

// A calendar in a dialog over the window: the user picks one day between two limits, or cancels.
// Enter or a double click takes the day shown; Escape, "Cancel" or a click outside cancels.
class DatePickerDialog : public QWidget {
  Q_OBJECT
public:
  DatePickerDialog(QDate initial, QDate first, QDate last, QWidget* parent = nullptr);

  // Opens the dialog; none when cancelled.
  static QCoro::Task<std::optional<QDate>> pick(OverlayHost& overlays, QDate initial, QDate first, QDate last);

  QCalendarWidget* calendar() const { return _calendar; }
  QPushButton* okButton() const { return _ok; }
  QPushButton* cancelButton() const { return _cancel; }

signals:
  void picked(QDate day);
  void cancelled();

private:
  QCalendarWidget* _calendar;
  QPushButton* _ok;
  QPushButton* _cancel;
};

}  // namespace zemlora
