/*
 * Gives the painted chart a voice in assistive technology. install() registers a factory with Qt,
 * which builds the wrapper for a widget of the chart's class; the wrapper reads its value from the
 * chart, sends a press back to it and leaves the rest to QAccessibleWidget.
 */
#include "ui/work/analytics_chart_accessible.h"

#include "ui/work/analytics_chart.h"

namespace zemlora {

namespace {

// Null tells Qt that this factory has no interface for the class, so others can be tried.
QAccessibleInterface* chartFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("zemlora::AnalyticsChart")) return nullptr;
  auto* widget = qobject_cast<QWidget*>(object);
  return widget ? new AnalyticsChartAccessible(widget) : nullptr;
}

}  // namespace

AnalyticsChartAccessible::AnalyticsChartAccessible(QWidget* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}

void AnalyticsChartAccessible::install() {
  static const bool installed = [] {
    QAccessible::installFactory(chartFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

QString AnalyticsChartAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return qobject_cast<const AnalyticsChart*>(widget())->currentText();
  return QAccessibleWidget::text(t);
}

QStringList AnalyticsChartAccessible::actionNames() const { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

void AnalyticsChartAccessible::doAction(const QString& actionName) {
  if (actionName == pressAction()) qobject_cast<AnalyticsChart*>(widget())->activateCurrent();
  else QAccessibleWidget::doAction(actionName);
}

}  // namespace zemlora
