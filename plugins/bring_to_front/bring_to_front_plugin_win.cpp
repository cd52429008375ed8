// Bring-to-front on Windows: the host's Win32 window is restored if minimised and made the
// foreground window.
#include <windows.h>

#include <QPointer>
#include <QWidget>

#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/bring_to_front.h"

namespace {

class Win32BringToFront final : public terrawick::plugins::BringToFront {
public:
  explicit Win32BringToFront(QWidget* view) : _view(view) {}

  QCoro::Task<> activate() override {
    if (_view) {
      // The view's own handle may be a child inside the host's window, so GA_ROOT climbs the
      // parent chain to the top-level window.
      HWND window = GetAncestor(reinterpret_cast<HWND>(_view->winId()), GA_ROOT);
      // Restored only when minimised, because SW_RESTORE would also shrink a maximised window.
      if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
      SetForegroundWindow(window);
    }
    co_return;
  }

private:
  // Becomes null once the view is deleted; activate then completes without touching a window.
  QPointer<QWidget> _view;
};

}  // namespace

void BringToFrontPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  auto* view = static_cast<QWidget*>(TwPluginRegistrarGetView(registrar));
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(new Win32BringToFront(view)));
}
