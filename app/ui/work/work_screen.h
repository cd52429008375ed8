#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "core/work/work_service.h"
#include "ui/shell/shell.h"

class QButtonGroup;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace zemlora {

class AppBar;
class CustomAnalytics;
class WorkListModel;
class WorkListState;

// The surveyor's work book: the records in the tabs Active and Completed (cards with the payment
// and completion switches, the card menu and the add button), the analytics in a third tab, and
// the bell to the reminder times. Leaving sends the waiting switches first.
class WorkScreen : public QWidget {
  Q_OBJECT
public:
  // Leaving waits at most this long for the switches to be sent; those not sent stay queued.
  static constexpr int kLeaveWaitMs = 4000;

  explicit WorkScreen(Shell shell, QWidget* parent = nullptr);

  WorkListState& state() const { return *_state; }
  QListView* list() const { return _list; }
  QPushButton* tabButton(int tab) const;
  QPushButton* addButton() const { return _add; }
  QToolButton* bellButton() const { return _bell; }
  QToolButton* refreshButton() const { return _refresh; }
  QLabel* notice() const { return _notice; }
  QLabel* emptyLabel() const { return _empty; }
  CustomAnalytics* analytics() const;
  // Goes back once the waiting switches are sent (or the wait is over).
  QCoro::Task<> leave();

signals:
  void readyToLeave();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void refresh();
  void reopenCards();
  void openForm(const nlohmann::json& record);
  void openReminders();
  void showMenu(const QString& id, QPoint globalPos);
  QCoro::Task<> flipStatus(QString id, WorkService::Status status, bool on);
  QCoro::Task<> deleteRecord(QString id);
  nlohmann::json recordOf(const QString& id) const;

  Shell _shell;
  WorkListState* _state;
  WorkListModel* _model;
  AppBar* _bar;
  QToolButton* _bell;
  QToolButton* _refresh;
  QButtonGroup* _tabs;
  QLabel* _notice;
  QStackedWidget* _pages;
  QListView* _list;
  QLabel* _empty;
  QWidget* _analyticsPage;
  // Made when the tab is chosen and dropped when another is: each visit starts afresh.
  QPointer<CustomAnalytics> _analytics;
  QPushButton* _add;
  bool _leaving = false;
  bool _picking = false;
};

}  // namespace zemlora
