#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "ui/kit/theme.h"

namespace zemlora {

// One thing laid over the screens: a dialog, a bottom sheet, a banner or a snack bar.
class OverlayEntry : public QWidget {
  Q_OBJECT
public:
  enum class Kind { Dialog, BottomSheet, Drawer, Banner, SnackBar, Layer };

  OverlayEntry(Kind kind, QWidget* content, bool dismissOnOutsideTap, QWidget* parent);
  Kind kind() const { return _kind; }
  QWidget* content() const { return _content; }
  // Closes once; `closed` is emitted, then the entry deletes itself.
  void close();
  bool isClosing() const { return _closing; }
  // A banner's distance from the window's edges; a drawer's width is its left (or right) margin.
  void setEdgeMargins(QMargins margins) { _edgeMargins = margins; }
  void relayout();
  // The first thing Tab reaches inside, else the entry itself.
  void focusFirst();

signals:
  void closed();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab and Shift+Tab cycle inside a dialog, sheet or drawer instead of walking into the screen behind.
  bool focusNextPrevChild(bool next) override;

private:
  bool blocksScreens() const { return _kind == Kind::Dialog || _kind == Kind::BottomSheet || _kind == Kind::Drawer; }

  Kind _kind;
  QWidget* _content;
  QWidget* _card;
  bool _dismissOnOutsideTap;
  bool _closing = false;
  QMargins _edgeMargins;
};

// The layer over the window that holds every overlay, so "does not close on an outside click" holds
// for all of them alike.
class OverlayHost : public QObject {
  Q_OBJECT
public:
  explicit OverlayHost(QWidget* root);

  // The entry takes ownership of `content`.
  OverlayEntry* showDialog(QWidget* content, bool dismissOnOutsideTap);
  OverlayEntry* showBottomSheet(QWidget* content, bool dismissOnOutsideTap = true);
  // Slides in at the left (or right) edge, full height, `width` wide; an outside click closes it.
  OverlayEntry* showDrawer(QWidget* content, int width, Qt::Edge edge = Qt::LeftEdge);
  // Laid at the bottom, `margins` from the left, right and bottom edges; blocks nothing else.
  OverlayEntry* showBanner(QWidget* content, QMargins margins);
  // Covers the whole window with `content`, which paints and handles input itself.
  OverlayEntry* showLayer(QWidget* content);
  void showSnackBar(const QString& text, const QColor& background = Theme::color(Theme::Role::SnackBar), int durationMs = 4000);

  QList<OverlayEntry*> entries() const;
  void closeAll();

  // Completes when the entry has closed (at once if it is already gone).
  static QCoro::Task<> closedOf(QPointer<OverlayEntry> entry);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  OverlayEntry* add(OverlayEntry::Kind kind, QWidget* content, bool dismissOnOutsideTap);
  // The newest dialog, sheet or drawer still open: keyboard focus belongs inside it.
  OverlayEntry* topBlocking() const;
  void keepFocusInside(QWidget* now);

  QWidget* _root;
  QPointer<OverlayEntry> _snackBar;
};

}  // namespace zemlora
