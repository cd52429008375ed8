#pragma once

#include <QAccessibleWidget>

namespace zemlora {

// How assistive technology sees the analytics chart: a chart whose value is the focused period's
// money, with an action that opens that period's details.
class AnalyticsChartAccessible : public QAccessibleWidget {
public:
  explicit AnalyticsChartAccessible(QWidget* chart);

  // Registers the interface with Qt's accessibility; safe to call repeatedly.
  static void install();

  QString text(QAccessible::Text t) const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
};

}  // namespace zemlora
