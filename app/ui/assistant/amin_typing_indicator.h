#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QTimer;

namespace zemlora {

// Three dots in an assistant bubble that fade in one after another, every 1.2 s, while an answer
// is awaited. The animation runs only while the indicator is shown.
class AminTypingIndicator : public QWidget {
  Q_OBJECT
public:
  static constexpr int kCycleMs = 1200;

  explicit AminTypingIndicator(QWidget* parent = nullptr);

  // Dot `dot` (0-2) at `phase` (0-1) of the cycle: 0.2 before its part (0.2·dot to 0.6 + 0.2·dot),
  // 1.0 after it, eased in and out between.
  static double dotOpacity(int dot, double phase);

  QSize sizeHint() const override { return {72, 44}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  QTimer* _frames;
  QElapsedTimer _clock;
};

}  // namespace zemlora
