#pragma once

#include <QWidget>

#include "ui/shell/shell.h"

namespace zemlora {

class OverlayEntry;

// The first-run coach mark over the whole window: the window dimmed, the language button at the top
// right circled, an arrow and a label pointing at it. A tap anywhere (or a key) completes the tour;
// so does any use of the language button.
class LanguageTourOverlay : public QWidget {
  Q_OBJECT
public:
  // The ring around the language button, from the window's top right corner.
  static constexpr int kRingSize = 48;
  static constexpr int kRingInset = 6;
  static constexpr int kLabelTop = 60;
  static constexpr int kLabelRightInset = 12;

  explicit LanguageTourOverlay(Shell shell, QWidget* parent = nullptr);

  // Shows the coach mark over `screen` when the tour is due, `screen` is the top screen and the mark
  // is not on screen already; the entry shown, or none. The mark belongs to `screen`: once another
  // screen is on top (or `screen` is gone) it goes, and the tour stays due.
  static OverlayEntry* showIfNeeded(Shell shell, QWidget* screen);
  // Records the tour as done and removes the coach mark. When the store refuses, the mark stays.
  static void complete(Shell shell);
  // The coach mark on screen, or none.
  static OverlayEntry* current(const OverlayHost& overlays);

  QRect ringRect() const;
  QRect labelRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  Shell _shell;
};

}  // namespace zemlora
