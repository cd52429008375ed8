#pragma once

#include "quarn/box_impl.h"
#include "quarn/change_notifier.h"

#include <functional>
#include <memory>
#include <vector>

namespace zemlora::quarn {

// Calls its listeners (without arguments) on every change event of a box. It subscribes to the
// box's events with its first listener and cancels after its last one is removed.
class BoxListenable {
public:
  using Listener = std::function<void()>;
  using ListenerId = std::uint64_t;

  explicit BoxListenable(std::shared_ptr<BoxImpl> box) : _box(std::move(box)) {}

  BoxImpl& value() const { return *_box; }
  ListenerId addListener(Listener listener);
  void removeListener(ListenerId id);
  bool isSubscribed() const { return _subscription.active(); }

private:
  std::shared_ptr<BoxImpl> _box;
  std::vector<std::pair<ListenerId, Listener>> _listeners;
  ChangeNotifier::Subscription _subscription;
  ListenerId _nextId = 1;
};

}  // namespace zemlora::quarn
