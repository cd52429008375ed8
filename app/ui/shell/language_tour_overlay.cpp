/*
 * Lays a coach mark over the window and ends the language tour on a press or one of four keys.
 * showIfNeeded() is the way in: it tests the screen, the stored preferences and the overlays
 * already open before it builds a layer. complete() is the way out: it records the tour first,
 * then finds the open entry through current() and closes it. The widget keeps no tour state of its
 * own, which is why complete() and current() are static and work without a pointer to it.
 */
#include "ui/shell/language_tour_overlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "core/tour/language_tour.h"
#include "ui/kit/theme.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {

namespace {

constexpr int kScrimAlpha = 166;  // 65 % black
constexpr int kArrowSize = 32;
constexpr int kLabelPaddingX = 14;
constexpr int kLabelPaddingY = 10;

// labelRect() measures with this font and paintEvent() draws with it; both must use the same one,
// or the text would not fit its box.
QFont labelFont(const QFont& base) {
  QFont font = base;
  // The label is in both languages: the Hindi text font has the Devanagari letters first.
  font.setFamily(Theme::textFont(Language::Hindi).family());
  font.setPointSizeF(font.pointSizeF() * 1.15);
  font.setBold(true);
  return font;
}

}  // namespace

LanguageTourOverlay::LanguageTourOverlay(Shell shell, QWidget* parent) : QWidget(parent), _shell(shell) {
  setObjectName(QStringLiteral("languageTour"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  // The accessible name is also the label's text: labelRect() measures it and paintEvent() draws
  // it.
  setAccessibleName(AppText::languageTourHint(shell.context.language().language()));
}

OverlayEntry* LanguageTourOverlay::showIfNeeded(Shell shell, QWidget* screen) {
  if (!screen || shell.navigator.top() != screen) return nullptr;
  if (!LanguageTour::isDue(shell.context.preferences())) return nullptr;
  if (OverlayEntry* shown = current(shell.overlays)) return shown;
  auto* layer = new LanguageTourOverlay(shell);
  OverlayEntry* entry = shell.overlays.showLayer(layer);
  // The mark points at this screen's language button; over any other screen it would only hide it.
  // Leaving is not completing: the tour is due again at the next start.
  QPointer<QWidget> owner(screen);
  // The entry is the connection's context, so the connection ends with it. If the screen has been
  // deleted, `owner` is null and differs from the new top, so the mark closes then too.
  QObject::connect(&shell.navigator, &Navigator::topChanged, entry, [entry, owner](QWidget* top) {
    if (top != owner) entry->close();
  });
  // showLayer() sets no focus, and without it keyPressEvent() would get no keys.
  layer->setFocus();
  return entry;
}

void LanguageTourOverlay::complete(Shell shell) {
  if (!LanguageTour::complete(shell.context.preferences())) return;
  if (OverlayEntry* entry = current(shell.overlays)) entry->close();
}

OverlayEntry* LanguageTourOverlay::current(const OverlayHost& overlays) {
  for (OverlayEntry* entry : overlays.entries())
    if (qobject_cast<LanguageTourOverlay*>(entry->content())) return entry;
  return nullptr;
}

QRect LanguageTourOverlay::ringRect() const {
  // In a window 400 wide the ring starts at x = 400 - 6 - 48 = 346 and y = 6.
  return QRect(width() - kRingInset - kRingSize, kRingInset, kRingSize, kRingSize);
}

QRect LanguageTourOverlay::labelRect() const {
  const QFontMetrics metrics(labelFont(font()));
  const QSize text = metrics.size(Qt::TextSingleLine, accessibleName());
  const int w = text.width() + 2 * kLabelPaddingX;
  const int h = text.height() + 2 * kLabelPaddingY;
  // Grows leftwards from a fixed right inset, so longer text keeps the right edge in place. The
  // top is 60 + 32 = 92, just under the arrow.
  return QRect(width() - kLabelRightInset - w, kLabelTop + kArrowSize, w, h);
}

void LanguageTourOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The scrim leaves the language button itself clear.
  const QRect ring = ringRect();
  QPainterPath scrim;
  scrim.addRect(rect());
  QPainterPath hole;
  hole.addEllipse(ring);
  painter.fillPath(scrim.subtracted(hole), Theme::shade(kScrimAlpha));
  painter.setPen(QPen(Qt::white, 3));
  painter.setBrush(Qt::NoBrush);
  // A 3 px pen straddles the outline, so the ellipse is pulled in by 1 px to keep nearly all of
  // the stroke inside the ring.
  painter.drawEllipse(ring.adjusted(1, 1, -1, -1));

  const QRect label = labelRect();
  const QRect arrow(ring.center().x() - kArrowSize / 2, kLabelTop, kArrowSize, kArrowSize);
  painter.drawPixmap(arrow, Theme::icon(QStringLiteral("arrow_upward"), Qt::white, kArrowSize).pixmap(kArrowSize));

  painter.setPen(Qt::NoPen);
  painter.setBrush(Theme::brand());
  painter.drawRoundedRect(label, 10, 10);
  painter.setPen(Qt::white);
  painter.setFont(labelFont(font()));
  painter.drawText(label, Qt::AlignCenter, accessibleName());
}

void LanguageTourOverlay::mousePressEvent(QMouseEvent* event) {
  // A tap anywhere completes the tour; it does not switch the language.
  event->accept();
  complete(_shell);
}

void LanguageTourOverlay::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
      event->accept();
      complete(_shell);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace zemlora
