/*
 * Places dialogs, sheets, drawers, banners, snack bars and layers over one root widget. Each is an
 * OverlayEntry, a direct child of the root, holding a card that holds the content. OverlayHost
 * keeps no list of them: entries() reads the root's children and leaves out those already closing.
 * The host lays every open entry out again when the root is resized, and pulls keyboard focus back
 * when it lands behind an open overlay. An entry ends through close(), which emits closed() while
 * the object still exists.
 */
#include "ui/shell/overlay_host.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include "ui/kit/focus_cycle.h"
#include "ui/kit/popup_layer.h"

namespace zemlora {

namespace {
constexpr int kSheetMaxWidth = 640;
constexpr int kDialogMaxWidth = 560;
}  // namespace

OverlayEntry::OverlayEntry(Kind kind, QWidget* content, bool dismissOnOutsideTap, QWidget* parent)
    : QWidget(parent), _kind(kind), _content(content), _dismissOnOutsideTap(dismissOnOutsideTap) {
  setAttribute(Qt::WA_StyledBackground, false);
  setFocusPolicy(Qt::StrongFocus);
  _card = new QWidget(this);
  _card->setObjectName(QStringLiteral("overlayCard"));
  auto* layout = new QVBoxLayout(_card);
  layout->setContentsMargins(0, 0, 0, 0);
  // The layout makes the card the content's parent, so deleting the entry deletes the content with
  // it.
  layout->addWidget(content);
  if (kind == Kind::Drawer) {
    _card->setProperty("overlayKind", QStringLiteral("drawer"));
    _card->setAttribute(Qt::WA_StyledBackground, true);
  }
  if (kind == Kind::Dialog || kind == Kind::BottomSheet) {
    _card->setProperty("overlayKind", kind == Kind::Dialog ? QStringLiteral("dialog") : QStringLiteral("sheet"));
    _card->setAttribute(Qt::WA_StyledBackground, true);
    auto* shadow = new QGraphicsDropShadowEffect(_card);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(Theme::shade(70));
    _card->setGraphicsEffect(shadow);
  }
}

void OverlayEntry::close() {
  if (_closing) return;
  // Set before anything else: handlers of closed() that call close() again return at once, and
  // entries() no longer lists this one. Deletion is deferred, so the entry stays valid while those
  // handlers run.
  _closing = true;
  hide();
  emit closed();
  deleteLater();
}

void OverlayEntry::relayout() {
  QWidget* root = parentWidget();
  if (!root) return;
  const QRect area = root->rect();
  switch (_kind) {
    case Kind::Dialog: {
      setGeometry(area);
      // The 280 floor applies to the card's hint, not to the window. A hint of 700 in a window
      // 1000 wide gives min(560, 920, 700) = 560; a hint of 200 in one 300 wide gives min(560,
      // 220, 280) = 220.
      const int width = std::min({kDialogMaxWidth, area.width() - 80, std::max(280, _card->sizeHint().width())});
      // heightForWidth() is -1 when nothing inside depends on the width; the size hint is used
      // then. Wrapped text needs the first form, as its height follows from the width just chosen.
      const int height = std::min(area.height() - 48, _card->heightForWidth(width) > 0 ? _card->heightForWidth(width)
                                                                                        : _card->sizeHint().height());
      _card->setGeometry((area.width() - width) / 2, (area.height() - height) / 2, width, height);
      break;
    }
    case Kind::BottomSheet: {
      setGeometry(area);
      const int width = std::min(kSheetMaxWidth, area.width());
      const int wanted = _card->heightForWidth(width) > 0 ? _card->heightForWidth(width) : _card->sizeHint().height();
      const int height = std::min(area.height() - 48, wanted);
      // Stands on the bottom edge and leaves at least 48 px free above: in a window 800 high, a
      // wanted height of 900 becomes 752, with the top at 48.
      _card->setGeometry((area.width() - width) / 2, area.height() - height, width, height);
      break;
    }
    case Kind::Drawer: {
      setGeometry(area);
      // A right margin above zero selects the right edge, so a left drawer must leave it at zero.
      // A right drawer of 320 in a window 1000 wide starts at x = 680.
      const bool atRight = _edgeMargins.right() > 0;
      const int width = std::min(atRight ? _edgeMargins.right() : _edgeMargins.left(), area.width());
      _card->setGeometry(atRight ? area.width() - width : 0, 0, width, area.height());
      break;
    }
    case Kind::Layer:
      setGeometry(area);
      _card->setGeometry(rect());
      break;
    case Kind::Banner:
    case Kind::SnackBar: {
      // Unlike the other kinds, the entry covers just its own strip, so clicks beside it reach the
      // screens. A snack bar 50 high in an 800 by 600 window is 768 wide with its top at 600 - 16
      // - 50 = 534.
      const QMargins m = _kind == Kind::SnackBar ? QMargins(16, 0, 16, 16) : _edgeMargins;
      const int width = area.width() - m.left() - m.right();
      const int height = _card->heightForWidth(width) > 0 ? _card->heightForWidth(width) : _card->sizeHint().height();
      setGeometry(m.left(), area.height() - m.bottom() - height, width, height);
      _card->setGeometry(rect());
      break;
    }
  }
}

void OverlayEntry::paintEvent(QPaintEvent*) {
  if (_kind != Kind::Dialog && _kind != Kind::BottomSheet && _kind != Kind::Drawer) return;
  QPainter painter(this);
  painter.fillRect(rect(), Theme::shade(0x8A));  // the scrim
}

void OverlayEntry::mousePressEvent(QMouseEvent* event) {
  // The scrim takes every click outside the card; only a dismissible overlay closes on it.
  if (!_card->geometry().contains(event->position().toPoint()) && _dismissOnOutsideTap) close();
  // Accepted for clicks on the card as well, so one that the content ignored does not travel on to
  // the root. The event is still handled after close() because deletion is deferred.
  event->accept();
}

void OverlayEntry::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && _dismissOnOutsideTap) {
    close();
    return;
  }
  // Keys that nothing inside used stop here, so they never act on the screen underneath.
  if (blocksScreens()) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void OverlayEntry::focusFirst() {
  const QList<QWidget*> stops = tabStopsWithin(this);
  if (stops.isEmpty()) setFocus(Qt::OtherFocusReason);
  else stops.first()->setFocus(Qt::TabFocusReason);
}

bool OverlayEntry::focusNextPrevChild(bool next) {
  if (!blocksScreens()) return QWidget::focusNextPrevChild(next);
  cycleFocusWithin(this, next);
  // True tells Qt that the move was handled, so it does not look for a next widget outside the
  // entry.
  return true;
}

OverlayHost::OverlayHost(QWidget* root) : QObject(root), _root(root) {
  root->installEventFilter(this);
  // focusChanged reports every window of the application, which is why keepFocusInside() first
  // compares windows.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keepFocusInside(now); });
}

OverlayEntry* OverlayHost::topBlocking() const {
  const QList<OverlayEntry*> open = entries();
  // raise() moves a widget to the end of its parent's children, so walking backwards meets the
  // topmost entry first. Layers count here too; only banners and snack bars are passed over.
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    const OverlayEntry::Kind kind = (*it)->kind();
    if ((*it)->isVisible() && kind != OverlayEntry::Kind::Banner && kind != OverlayEntry::Kind::SnackBar) return *it;
  }
  return nullptr;
}

void OverlayHost::keepFocusInside(QWidget* now) {
  // Focus that reaches the screens behind an open sheet (a click cannot, but a program or a screen
  // reader's "grab focus" can) is taken back, so Space or Enter never act on a screen underneath.
  if (!now || now->window() != _root->window()) return;
  OverlayEntry* top = topBlocking();
  if (!top || top == now || top->isAncestorOf(now)) return;
  // Drop-down lists and menus are laid on their own layer above the overlays.
  for (QWidget* w = now; w; w = w->parentWidget())
    if (qobject_cast<PopupLayer*>(w)) return;
  // This emits focusChanged again; the second call finds the focus inside `top` and returns, so it
  // does not loop.
  top->focusFirst();
}

OverlayEntry* OverlayHost::add(OverlayEntry::Kind kind, QWidget* content, bool dismissOnOutsideTap) {
  auto* entry = new OverlayEntry(kind, content, dismissOnOutsideTap, _root);
  // Geometry comes before show(), so the entry first appears in its final place. Focus comes after
  // it, because a hidden widget cannot take the focus.
  entry->relayout();
  entry->show();
  entry->raise();
  if (kind != OverlayEntry::Kind::Banner && kind != OverlayEntry::Kind::SnackBar) entry->focusFirst();
  return entry;
}

OverlayEntry* OverlayHost::showDialog(QWidget* content, bool dismissOnOutsideTap) {
  return add(OverlayEntry::Kind::Dialog, content, dismissOnOutsideTap);
}

OverlayEntry* OverlayHost::showBottomSheet(QWidget* content, bool dismissOnOutsideTap) {
  return add(OverlayEntry::Kind::BottomSheet, content, dismissOnOutsideTap);
}

OverlayEntry* OverlayHost::showDrawer(QWidget* content, int width, Qt::Edge edge) {
  auto* entry = new OverlayEntry(OverlayEntry::Kind::Drawer, content, true, _root);
  // relayout() reads the drawer's width from these margins, so they must be set first; add() has
  // no step for that, hence the separate sequence here.
  entry->setEdgeMargins(edge == Qt::RightEdge ? QMargins(0, 0, width, 0) : QMargins(width, 0, 0, 0));
  entry->relayout();
  entry->show();
  entry->raise();
  entry->focusFirst();
  return entry;
}

OverlayEntry* OverlayHost::showBanner(QWidget* content, QMargins margins) {
  auto* entry = new OverlayEntry(OverlayEntry::Kind::Banner, content, false, _root);
  entry->setEdgeMargins(margins);
  entry->relayout();
  entry->show();
  entry->raise();
  return entry;
}

OverlayEntry* OverlayHost::showLayer(QWidget* content) {
  auto* entry = new OverlayEntry(OverlayEntry::Kind::Layer, content, false, _root);
  entry->relayout();
  entry->show();
  entry->raise();
  // Focus is left alone: a caller whose layer needs keys sets it after this returns.
  return entry;
}

void OverlayHost::showSnackBar(const QString& text, const QColor& background, int durationMs) {
  if (_snackBar) _snackBar->close();  // one at a time: the newest replaces the one showing
  auto* label = new QLabel(text);
  label->setObjectName(QStringLiteral("snackBarText"));
  label->setTextFormat(Qt::PlainText);  // texts may come from a server: never read as markup
  label->setWordWrap(true);
  label->setAccessibleName(text);
  label->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; border-radius: 8px; padding: 14px 16px; }")
                           .arg(Theme::css(background)));
  _snackBar = add(OverlayEntry::Kind::SnackBar, label, false);
  // The bar is the timer's context, so a bar replaced early takes its timer with it and cannot
  // close its successor.
  QTimer::singleShot(durationMs, _snackBar, [entry = _snackBar] {
    if (entry) entry->close();
  });
}

QList<OverlayEntry*> OverlayHost::entries() const {
  QList<OverlayEntry*> result;
  for (auto* entry : _root->findChildren<OverlayEntry*>(Qt::FindDirectChildrenOnly))
    if (!entry->isClosing()) result << entry;
  return result;
}

void OverlayHost::closeAll() {
  // entries() returns a fresh list, so handlers that open or close overlays do not disturb this
  // loop.
  for (OverlayEntry* entry : entries()) entry->close();
}

QCoro::Task<> OverlayHost::closedOf(QPointer<OverlayEntry> entry) {
  // A closing entry has already begun to emit closed(), so waiting for that signal now could miss
  // it.
  if (!entry || entry->isClosing()) co_return;
  co_await qCoro(entry.data(), &OverlayEntry::closed);
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _root && event->type() == QEvent::Resize)
    for (OverlayEntry* entry : entries()) entry->relayout();
  // The resize is only observed, not consumed; the root still handles it.
  return QObject::eventFilter(watched, event);
}

}  // namespace zemlora
