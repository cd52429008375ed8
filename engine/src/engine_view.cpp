#include "engine_view.h"

#include <QEvent>
#include <QLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace terrawick::engine {

EngineView::EngineView(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setFocusPolicy(Qt::StrongFocus);
}

void EngineView::setRoot(QWidget* root) {
  if (_root) {
    _root->removeEventFilter(this);
    _root->deleteLater();
  }
  _root = root;
  layout()->addWidget(root);
  root->installEventFilter(this);
  requestFrame();
}

void EngineView::requestFrame() {
  if (_framePending) return;
  _framePending = true;
  QTimer::singleShot(0, this, [this] { produceFrame(); });
}

void EngineView::addNextFrameCallback(std::function<void()> callback) {
  _nextFrame.push_back(std::move(callback));
}

void EngineView::produceFrame() {
  _framePending = false;
  if (!_root) return;  // nothing to draw until the application runs its root view
  // Shown on an exposed window: the frame is the next paint. Otherwise (the host's window still hidden)
  // it is rendered off screen.
  const QWindow* top = window()->windowHandle();
  if (isVisible() && top && top->isExposed()) {
    _awaitingPaint = true;
    _root->update();
    return;
  }
  // Hidden: lay out and render the root off screen.
  layout()->activate();
  (void)_root->grab();
  finishFrame();
}

bool EngineView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _root && event->type() == QEvent::Paint && _awaitingPaint) {
    _awaitingPaint = false;
    // The paint of this pass is done once control is back on the loop.
    QTimer::singleShot(0, this, [this] { finishFrame(); });
  }
  return QWidget::eventFilter(watched, event);
}

void EngineView::finishFrame() {
  ++_frameCount;
  auto callbacks = std::move(_nextFrame);
  _nextFrame.clear();
  for (auto& callback : callbacks) callback();
}

}  // namespace terrawick::engine
