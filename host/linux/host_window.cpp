#include "host_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QVBoxLayout>

namespace terrawick::host {

namespace {
int g_liveWindows = 0;
}

class HostWindow::Frame final : public QWidget {
public:
  explicit Frame(HostWindow* owner) : _owner(owner) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
  }
  ~Frame() override {
    if (_owner) _owner->destroyed();
  }
  void detach() { _owner = nullptr; }

protected:
  bool event(QEvent* e) override {
    if (_owner && _owner->handleWindowEvent(e)) return true;
    // The keys go to the embedded view, but stay where they were inside it (a page that takes its
    // keys through a widget of its own would lose them otherwise).
    if (e->type() == QEvent::WindowActivate && _owner && _owner->_childView) {
      QWidget* focus = focusWidget();
      if (!focus || (focus != _owner->_childView && !_owner->_childView->isAncestorOf(focus)))
        _owner->_childView->setFocus();
    }
    return QWidget::event(e);
  }

private:
  HostWindow* _owner;
};

HostWindow::HostWindow() { ++g_liveWindows; }

HostWindow::~HostWindow() {
  --g_liveWindows;
  closeWindow();
}

int HostWindow::liveWindowCount() { return g_liveWindows; }

bool HostWindow::openWindow(const QString& title, QPoint position, QSize size) {
  closeWindow();
  // Qt already works in logical pixels and scales by the screen's DPI itself.
  _window = new Frame(this);
  _window->setWindowTitle(title);
  _window->move(position);
  _window->resize(size);
  return onCreated();
}

void HostWindow::closeWindow() {
  onDestroying();
  if (_window) {
    Frame* window = _window;
    _window = nullptr;
    window->detach();
    delete window;
  }
  _childView = nullptr;
}

void HostWindow::destroyed() {
  // The user closed the window: the object lives on without one.
  _window = nullptr;
  onDestroying();
  _childView = nullptr;
  if (_exitOnClose) QCoreApplication::quit();
}

QWidget* HostWindow::windowHandle() const { return _window; }

QSize HostWindow::clientSize() const { return _window ? _window->size() : QSize(); }

void HostWindow::embedChild(TwNativeWindow child) {
  auto* view = static_cast<QWidget*>(child);
  if (!_window || !view) return;
  _childView = view;
  _window->layout()->addWidget(view);
  view->setFocus();
}

void HostWindow::makeVisible() {
  if (_window) _window->show();
}

}  // namespace terrawick::host
