/*
 * Raises the top-level widget that contains the engine's view and asks for its activation, then
 * publishes this as the bring-to-front plugin.
 */
#include <QPointer>
#include <QWidget>

#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/bring_to_front.h"

namespace {

class QtBringToFront final : public terrawick::plugins::BringToFront {
public:
  explicit QtBringToFront(QWidget* view) : _view(view) {}
  QCoro::Task<> activate() override {
    if (_view) {
      QWidget* w = _view->window();
      w->raise();
      w->activateWindow();
    }
    co_return;
  }

private:
  // Becomes null when the view is deleted, which turns a late activate into a no-op.
  QPointer<QWidget> _view;
};

}  // namespace

void BringToFrontPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  auto* view = static_cast<QWidget*>(TwPluginRegistrarGetView(registrar));
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(new QtBringToFront(view)));
}
