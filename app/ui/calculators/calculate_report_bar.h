#pragma once

#include <QPushButton>
#include <QVariantAnimation>
#include <QWidget>

class QGraphicsOpacityEffect;

namespace zemlora {

// The row under a calculator's inputs: the calculate button, centred until results exist, then at
// the left with the report button fading in at the right (300 ms, ease in and out).
class CalculateReportBar : public QWidget {
  Q_OBJECT
public:
  explicit CalculateReportBar(QWidget* parent = nullptr);

  void setLabels(const QString& calculateLabel, const QString& reportLabel);
  void setHasResults(bool hasResults);
  bool hasResults() const { return _hasResults; }

  QPushButton* calculateButton() const { return _calculate; }
  QPushButton* reportButton() const { return _report; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  void calculateRequested();
  void reportRequested();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void place();

  QPushButton* _calculate;
  QPushButton* _report;
  QGraphicsOpacityEffect* _reportOpacity;
  QVariantAnimation _animation;
  double _progress = 0;  // 0: no results, 1: results
  bool _hasResults = false;
};

}  // namespace zemlora
