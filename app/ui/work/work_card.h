#pragma once

#include <QFrame>
#include <QPoint>

#include <nlohmann/json.hpp>

#include "core/work/work_service.h"

class QLabel;
class QToolButton;

namespace zemlora {

class ToggleSwitch;

// One work record on the list: name, dates and the card menu; when expanded the contact details,
// the fees and the two status switches. Server texts are shown as plain text. The card is the
// list's editor widget, so its switches and buttons are real, focusable controls.
class WorkCard : public QFrame {
  Q_OBJECT
public:
  explicit WorkCard(QWidget* parent = nullptr);

  // Updates the texts and switches in place (focus inside the card survives).
  void setRecord(const nlohmann::json& record, bool expanded);
  QString recordId() const { return _id; }
  bool isExpanded() const { return _expanded; }

  QToolButton* expandButton() const { return _expand; }
  QToolButton* menuButton() const { return _menu; }
  ToggleSwitch* paidSwitch() const { return _paid; }
  ToggleSwitch* completedSwitch() const { return _completed; }
  QLabel* nameLabel() const { return _name; }
  QLabel* datesLabel() const { return _dates; }
  QLabel* verifiedMark() const { return _verified; }

signals:
  void expandToggled(const QString& id);
  void menuRequested(const QString& id, QPoint globalPos);
  // The user flipped a switch; the card shows the old position until the record changes.
  void statusToggled(const QString& id, WorkService::Status status, bool on);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _id;
  bool _expanded = false;
  bool _isPaid = false;
  QLabel* _name;
  QLabel* _verified;
  QToolButton* _expand;
  QLabel* _dates;
  QToolButton* _menu;
  QWidget* _details;
  QLabel* _mobile;
  QLabel* _address;
  QLabel* _detail;
  QLabel* _booking;
  QLabel* _remaining;
  ToggleSwitch* _paid;
  ToggleSwitch* _completed;
};

}  // namespace zemlora
