#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "core/work/analytics_state.h"
#include "ui/shell/shell.h"

class QLabel;
class QPushButton;

namespace zemlora {

class AnalyticsChart;
class OverlayEntry;

// The work list's Analytics tab: today's and the range's booking and paid money, the money by day,
// week of the month, month or year as a bar chart (a bar's details in a dialog), the range picker
// and the total earning. It reads the records it is given and changes nothing.
class CustomAnalytics : public QWidget {
  Q_OBJECT
public:
  using Mode = WorkAnalytics::Mode;

  CustomAnalytics(Shell shell, QWidget* parent = nullptr);

  // The whole list of work records (a JSON array), as the work list holds it.
  void setWorks(const nlohmann::json& works);

  const AnalyticsState& state() const { return _state; }
  void setMode(Mode mode);
  // Opens the range picker for the current mode.
  void pickRange();
  // Opens the details of the chart's period `index`.
  void showPeriod(int index);

  QLabel* todayLabel() const { return _today; }
  QLabel* totalBookingLabel() const { return _totalBooking; }
  QLabel* totalPaidLabel() const { return _totalPaid; }
  QLabel* totalEarningLabel() const { return _totalEarning; }
  QLabel* earningRangeLabel() const { return _earningRange; }
  QPushButton* modeButton(Mode mode) const { return _modeButtons.value(static_cast<int>(mode)); }
  QPushButton* rangeButton() const { return _rangeButton; }
  AnalyticsChart* chart() const { return _chart; }
  bool isSwitching() const { return _switching; }

private:
  void refresh(bool animate);
  // One dialog at a time: a second press while the picker or a period's details show does nothing.
  bool dialogOpen() const;

  Shell _shell;
  AnalyticsState _state;
  nlohmann::json _works = nlohmann::json::array();
  bool _switching = false;
  QLabel* _today;
  QLabel* _totalBooking;
  QLabel* _totalPaid;
  QLabel* _totalEarning;
  QLabel* _earningRange;
  QHash<int, QPushButton*> _modeButtons;
  AnalyticsChart* _chart;
  QPushButton* _rangeButton;
  QPointer<OverlayEntry> _dialog;
};

}  // namespace zemlora
