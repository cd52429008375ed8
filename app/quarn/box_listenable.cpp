#include "quarn/box_listenable.h"

namespace zemlora::quarn {

BoxListenable::ListenerId BoxListenable::addListener(Listener listener) {
  if (_listeners.empty()) {
    _subscription = _box->watch([this](const BoxEvent&) {
      // A listener may add or remove listeners; this round calls the ones present when it began.
      auto listeners = _listeners;
      for (auto& [id, l] : listeners) l();
    });
  }
  const auto id = _nextId++;
  _listeners.emplace_back(id, std::move(listener));
  return id;
}

void BoxListenable::removeListener(ListenerId id) {
  for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
    if (it->first == id) {
      _listeners.erase(it);
      break;
    }
  }
  if (_listeners.empty()) _subscription.cancel();
}

}  // namespace zemlora::quarn
