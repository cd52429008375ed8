/*
 * Shows a deleted-project notice with an undo button for a limited time. show() builds the banner,
 * lays it in an overlay entry, then calls attach(), which starts the countdown. The button and the
 * countdown both ask _decision, and close() runs only when it answers true. close() then shrinks
 * and fades the banner, closes the entry and finally calls finish() on the decision.
 */
#include "ui/shell/undo_delete_banner.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>

#include "ui/kit/theme.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {

namespace {
const QMargins kEdges(16, 0, 16, 20);  // from the window's left, right and bottom edges
}

UndoDeleteBanner::UndoDeleteBanner(std::function<void()> onExpired, std::function<void()> onUndo, Timing timing)
    : _decision(std::move(onExpired), std::move(onUndo)), _timing(timing) {
  setObjectName(QStringLiteral("undoBanner"));
  setAttribute(Qt::WA_StyledBackground, true);
  setMinimumHeight(48);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 6, 8, 6);
  row->setSpacing(12);
  auto* icon = new QLabel(this);
  icon->setPixmap(Theme::icon(QStringLiteral("info"), Qt::white, 22).pixmap(22, 22));
  row->addWidget(icon);
  // English in both languages.
  auto* text = new QLabel(QStringLiteral("Project deleted"), this);
  text->setAccessibleName(text->text());
  row->addWidget(text, 1);
  _undo = new QPushButton(QStringLiteral("UNDO"), this);
  _undo->setObjectName(QStringLiteral("undoButton"));
  _undo->setAccessibleName(QStringLiteral("UNDO"));
  _undo->setCursor(Qt::PointingHandCursor);
  row->addWidget(_undo);
  connect(_undo, &QPushButton::clicked, this, [this] {
    if (_decision.undo()) close();
  });

  _opacity = new QGraphicsOpacityEffect(this);
  _opacity->setOpacity(1.0);
  setGraphicsEffect(_opacity);
  _animation = new QVariantAnimation(this);
  _animation->setStartValue(1.0);
  _animation->setEndValue(0.0);
  _animation->setDuration(_timing.closeMs);
  connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    const double t = 1.0 - value.toDouble();  // 0 → 1 over the close
    // The fade runs ahead of the collapse: at t = 0.5 the height is 1 - 0.125 = 0.875 of the full
    // one, while the opacity is already 1 - 0.875 = 0.125.
    const double height = 1.0 - QEasingCurve(QEasingCurve::InCubic).valueForProgress(t);
    const double opacity = 1.0 - QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
    _opacity->setOpacity(opacity);
    setFixedHeight(static_cast<int>(_fullHeight * height));
    if (_entry) _entry->relayout();  // the bottom edge stays where it is
  });
}

OverlayEntry* UndoDeleteBanner::show(Shell shell, std::function<void()> onExpired, std::function<void()> onUndo) {
  return show(shell, std::move(onExpired), std::move(onUndo), Timing{});
}

OverlayEntry* UndoDeleteBanner::show(Shell shell, std::function<void()> onExpired, std::function<void()> onUndo,
                                     Timing timing) {
  auto* banner = new UndoDeleteBanner(std::move(onExpired), std::move(onUndo), timing);
  OverlayEntry* entry = shell.overlays.showBanner(banner, kEdges);
  banner->attach(entry);
  return entry;
}

// Separate from the constructor because the entry exists only once showBanner() has taken the
// banner. The countdown has the banner as its context and ends with it.
void UndoDeleteBanner::attach(OverlayEntry* entry) {
  _entry = entry;
  QTimer::singleShot(_timing.showMs, this, [this] {
    if (_decision.expire()) close();
  });
}

void UndoDeleteBanner::close() {
  if (_closing) return;
  _closing = true;
  _undo->setEnabled(false);  // decided: a late press does nothing
  // Taken before the first frame, since each frame sets a fraction of this height: 48 at 0.875
  // gives 42.
  _fullHeight = height();
  setMinimumHeight(0);
  _animation->start();
  QPointer<OverlayEntry> entry(_entry);
  // The banner lives inside its entry: keep the decision's action from running inside a deleted object.
  QTimer::singleShot(_timing.closeMs, entry, [this, entry] {
    // close() only schedules the deletion of the entry and of this banner inside it, so _decision
    // still exists on the next line.
    entry->close();
    _decision.finish();
  });
}

}  // namespace zemlora
