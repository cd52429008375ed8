#pragma once

#include <vector>

#include <QHash>
#include <QWidget>

#include "core/work/work_analytics.h"

class QScrollBar;
class QVariantAnimation;

namespace zemlora {

// The analytics bar chart, painted: the amount axis at the left, then one 40-pixel slot per period
// with the udhar bar beside a column of paid over booking, and the periods' labels underneath. Bars
// and labels scroll sideways together under a fixed axis. A click on a slot, or Enter on the
// focused one (Left and Right move between them), asks for that period's details.
class AnalyticsChart : public QWidget {
  Q_OBJECT
public:
  static constexpr int kAxisWidth = 40;
  static constexpr int kSlotWidth = 40;
  static constexpr int kTop = 10;         // room for the top axis label
  static constexpr int kLabelRow = 22;    // the periods' labels under the bars

  explicit AnalyticsChart(QWidget* parent = nullptr);

  // New figures; the bars grow or shrink to them over 250 ms unless `animate` is false.
  void setData(std::vector<WorkAnalytics::Period> data, WorkAnalytics::Mode mode, bool animate);
  const std::vector<WorkAnalytics::Period>& data() const { return _data; }
  WorkAnalytics::Scale scale() const { return _scale; }
  int currentIndex() const { return _current; }
  void setCurrentIndex(int index);
  // The slot of a period in widget coordinates (scrolled), for tests and hit-testing.
  QRect slotRect(int index) const;
  // The bar heights as drawn now: udhar, paid, booking.
  struct Heights {
    double udhar = 0, paid = 0, booking = 0;
  };
  Heights shownHeights(int index) const;
  QScrollBar* scrollBar() const { return _scroll; }
  // The focused period's money in words ("9 March 2025: Booking ₹100, …"), or that there is none.
  QString currentText() const;
  // Asks for the focused period's details, as Enter does.
  void activateCurrent();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  void periodActivated(int index);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  Heights targetHeights(int index) const;
  void updateScrollRange();
  void ensureVisible(int index);
  void describeCurrent();
  int slotAt(QPoint point) const;

  std::vector<WorkAnalytics::Period> _data;
  WorkAnalytics::Mode _mode = WorkAnalytics::Mode::Daily;
  WorkAnalytics::Scale _scale;
  QHash<QString, Heights> _from;  // heights when the running change began, by period key
  double _progress = 1;
  QVariantAnimation* _animation;
  QScrollBar* _scroll;
  int _current = -1;
};

}  // namespace zemlora
