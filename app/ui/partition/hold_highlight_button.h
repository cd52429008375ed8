#pragma once

#include <QAbstractButton>
#include <QString>
#include <QTimer>

class QVariantAnimation;

namespace zemlora {

// The partition editor's round nudge button. A press starts a hold (holdStarted) and lights the
// circle; the release ends the hold, counts as one tap and lets the light go 200 ms later (ending
// the hold once more, so a repeat can never outlive the press). Leaving the button while pressed
// cancels without a tap. Space and Enter tap it from the keyboard, and a screen reader's "press"
// taps it too.
class HoldHighlightButton : public QAbstractButton {
  Q_OBJECT
public:
  static constexpr int kSize = 38;
  static constexpr int kReleaseMs = 200;
  static constexpr int kFadeMs = 90;

  HoldHighlightButton(const QString& iconName, const QString& accessibleName, QWidget* parent = nullptr);

  bool isPressed() const { return _pressed; }
  QSize sizeHint() const override { return QSize(kSize, kSize); }

signals:
  void tapped();
  void holdStarted();
  void holdEnded();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void setPressed(bool pressed);
  void cancel();

  QString _iconName;
  bool _pressed = false;
  bool _tracking = false;  // a mouse press that has not ended or been cancelled
  double _light = 0;       // 0 … 1, the circle's fill
  QTimer _releaseTimer;
  QVariantAnimation* _fade;
};

}  // namespace zemlora
