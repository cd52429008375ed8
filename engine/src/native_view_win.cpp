#include "native_view_win.h"

#include <QWindow>

#include "engine_view.h"

namespace terrawick::engine {

namespace {
constexpr wchar_t kContainerClass[] = L"TERRAWICK_ENGINE_VIEW";
}  // namespace

NativeViewHost::NativeViewHost(EngineView* view, int width, int height) : _view(view) {
  static const bool registered = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &NativeViewHost::procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kContainerClass;
    return RegisterClassW(&windowClass) != 0;
  }();
  (void)registered;
  // A child from the start, parked under the message-only window until the host adopts it.
  _container = CreateWindowExW(0, kContainerClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height,
                               HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(_container, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

  _foreign = QWindow::fromWinId(reinterpret_cast<WId>(_container));
  // No frame of its own: it fills the container exactly.
  view->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  view->setAttribute(Qt::WA_NativeWindow);
  view->winId();
  view->windowHandle()->setParent(_foreign);
  fitView();
  view->show();
}

NativeViewHost::~NativeViewHost() {
  SetWindowLongPtrW(_container, GWLP_USERDATA, 0);
  if (_view) {
    _view->hide();
    _view->windowHandle()->setParent(nullptr);
  }
  delete _foreign;
  DestroyWindow(_container);
}

HWND NativeViewHost::topLevel() const {
  HWND root = GetAncestor(_container, GA_ROOT);
  return root == _container ? nullptr : root;
}

void NativeViewHost::fitView() {
  if (!_view) return;
  RECT client{};
  GetClientRect(_container, &client);
  // Qt places the view in logical pixels; the container measures in physical ones.
  const qreal ratio = _view->windowHandle() ? _view->windowHandle()->devicePixelRatio() : 1.0;
  _view->setGeometry(0, 0, qRound(client.right / ratio), qRound(client.bottom / ratio));
}

LRESULT CALLBACK NativeViewHost::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<NativeViewHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_SIZE:
      if (self) self->fitView();
      return 0;
    case WM_SETFOCUS:
      // Keyboard focus given to the container goes on to the Qt view inside it.
      if (self && self->_view) {
        if (HWND inner = reinterpret_cast<HWND>(self->_view->winId())) SetFocus(inner);
      }
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the view paints all of it
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace terrawick::engine
