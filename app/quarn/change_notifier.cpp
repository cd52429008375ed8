/*
 * Delivers change events through the Qt event loop. The first queued event posts one deliver call,
 * and later ones join its batch. Listener ids only grow, so comparing ids tells who was subscribed
 * when an event was emitted.
 */
#include "quarn/change_notifier.h"

#include <QMetaObject>

namespace zemlora::quarn {

ChangeNotifier::Subscription& ChangeNotifier::Subscription::operator=(Subscription&& o) noexcept {
  if (this != &o) {
    cancel();
    _notifier = o._notifier;
    _id = o._id;
    o._notifier = nullptr;
  }
  return *this;
}

void ChangeNotifier::Subscription::cancel() {
  if (_notifier) _notifier->unsubscribe(_id);
  _notifier = nullptr;
}

bool ChangeNotifier::Subscription::active() const {
  if (!_notifier) return false;
  for (const auto& [id, l] : _notifier->_listeners)
    if (id == _id) return true;
  return false;
}

void ChangeNotifier::notify(BoxEvent event) {
  if (_closed || _listeners.empty()) return;
  // If the next id is 4, this records 3; a listener added afterwards gets 4 and is skipped for
  // this event.
  _pending.push_back({std::move(event), _nextId - 1});
  if (!_deliveryPosted) {
    _deliveryPosted = true;
    QMetaObject::invokeMethod(this, &ChangeNotifier::deliver, Qt::QueuedConnection);
  }
}

ChangeNotifier::Subscription ChangeNotifier::watch(Listener listener) {
  const auto id = _nextId++;
  if (!_closed) _listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
  return Subscription(this, id);
}

void ChangeNotifier::close() {
  _closed = true;
  _listeners.clear();
  _pending.clear();
}

void ChangeNotifier::unsubscribe(std::uint64_t id) {
  for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
    if (it->first == id) {
      _listeners.erase(it);
      return;
    }
  }
}

void ChangeNotifier::deliver() {
  // Reset before listeners run, so an event they emit posts a new delivery.
  _deliveryPosted = false;
  auto batch = std::move(_pending);
  _pending.clear();
  for (const auto& p : batch) {
    // Copy: a listener may subscribe or cancel while being called.
    auto listeners = _listeners;
    // The copied shared pointer keeps a listener's function alive even if it cancels itself during
    // the call.
    for (const auto& [id, l] : listeners) {
      if (id > p.lastListenerId) continue;
      bool stillSubscribed = false;
      for (const auto& [id2, l2] : _listeners)
        if (id2 == id) stillSubscribed = true;
      if (stillSubscribed) (*l)(p.event);
    }
  }
}

}  // namespace zemlora::quarn
