#pragma once

#include <QPointer>
#include <QWidget>

namespace zemlora {

// A transparent layer over the whole window that holds a drop-down list or a menu, so they stay
// inside the window and above the sheet. A click on the layer itself (outside what it holds) or
// Escape dismisses it; it then deletes itself.
class PopupLayer : public QWidget {
  Q_OBJECT
public:
  explicit PopupLayer(QWidget* window);
  void dismiss();

signals:
  void dismissed();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Tab stays in the list or menu the layer holds.
  bool focusNextPrevChild(bool next) override;

private:
  bool _dismissed = false;
};

}  // namespace zemlora
