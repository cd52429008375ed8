/*
 * Turns mouse and key input into holdStarted, holdEnded and tapped, and lights a circle behind the
 * icon while pressed. A left press starts a hold; releasing inside the button ends it and counts
 * as a tap, while leaving the button or hiding it ends the hold without one. _tracking says
 * whether a press is still under way, and _releaseTimer keeps the light on briefly after a
 * release.
 */
#include "ui/partition/hold_highlight_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "ui/kit/theme.h"

namespace zemlora {

namespace {
// Blue at 45 % while pressed.
constexpr int kLitAlpha = 115;
}  // namespace

HoldHighlightButton::HoldHighlightButton(const QString& iconName, const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent), _iconName(iconName), _fade(new QVariantAnimation(this)) {
  setFixedSize(kSize, kSize);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(accessibleName);
  setToolTip(accessibleName);
  // The mouse is handled below; a click from elsewhere (an accessibility action) is one tap.
  connect(this, &QAbstractButton::clicked, this, &HoldHighlightButton::tapped);
  _releaseTimer.setSingleShot(true);
  _releaseTimer.setInterval(kReleaseMs);
  // holdEnded was already sent at the release, so receivers must accept it a second time with no
  // hold running.
  connect(&_releaseTimer, &QTimer::timeout, this, [this] {
    setPressed(false);
    emit holdEnded();
  });
  _fade->setDuration(kFadeMs);
  connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _light = value.toDouble();
    update();
  });
}

// The fade starts from the present brightness, so a press during fade-out brightens from there
// without a jump.
void HoldHighlightButton::setPressed(bool pressed) {
  if (pressed == _pressed) return;
  _pressed = pressed;
  _fade->stop();
  _fade->setStartValue(_light);
  _fade->setEndValue(pressed ? 1.0 : 0.0);
  _fade->start();
}

void HoldHighlightButton::cancel() {
  _releaseTimer.stop();
  _tracking = false;
  setPressed(false);
  emit holdEnded();
}

void HoldHighlightButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
  if (_light > 0) {
    QColor fill = QColor::fromRgb(0xFF2196F3);
    // Halfway through the fade the alpha is int(115 * 0.5) = 57.
    fill.setAlpha(int(kLitAlpha * _light));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(circle);
  }
  if (hasFocus()) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Theme::brand(), 2));
    painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
  }
  Theme::icon(_iconName, Theme::nearBlack(), 26).paint(&painter, rect().adjusted(6, 6, -6, -6));
}

void HoldHighlightButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractButton::mousePressEvent(event);
  // A timeout left over from the last release would otherwise end this new hold.
  _releaseTimer.stop();
  _tracking = true;
  setPressed(true);
  emit holdStarted();
  event->accept();
}

void HoldHighlightButton::mouseMoveEvent(QMouseEvent* event) {
  // The whole square reacts; leaving it takes the press away.
  if (_tracking && !rect().contains(event->position().toPoint())) cancel();
  event->accept();
}

void HoldHighlightButton::mouseReleaseEvent(QMouseEvent* event) {
  // After the pointer has left the button _tracking is false, so letting go sends no tap.
  if (event->button() != Qt::LeftButton || !_tracking) return QAbstractButton::mouseReleaseEvent(event);
  _tracking = false;
  emit holdEnded();
  emit tapped();
  _releaseTimer.start();
  event->accept();
}

// A key press is a tap alone, with no hold and no light.
void HoldHighlightButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit tapped();
      event->accept();
      return;
    default:
      // Not the button's own handling: arrows and the rest go on to the editor.
      event->ignore();
  }
}

void HoldHighlightButton::hideEvent(QHideEvent* event) {
  // A button that goes away mid-press ends its hold, so no repeat keeps running behind it.
  if (_tracking || _releaseTimer.isActive()) cancel();
  QAbstractButton::hideEvent(event);
}

}  // namespace zemlora
