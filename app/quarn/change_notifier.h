#pragma once

#include "quarn/box_event.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zemlora::quarn {

// A box's event channel. Events are queued when emitted and delivered on a later turn of the
// event loop, in emission order, to the listeners that were subscribed when they were emitted.
class ChangeNotifier : public QObject {
  Q_OBJECT
public:
  using Listener = std::function<void(const BoxEvent&)>;

  // Ends its subscription when destroyed or cancelled.
  class Subscription {
  public:
    Subscription() = default;
    Subscription(ChangeNotifier* n, std::uint64_t id) : _notifier(n), _id(id) {}
    Subscription(Subscription&& o) noexcept : _notifier(o._notifier), _id(o._id) { o._notifier = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept;
    ~Subscription() { cancel(); }
    void cancel();
    bool active() const;

  private:
    QPointer<ChangeNotifier> _notifier;
    std::uint64_t _id = 0;
  };

  explicit ChangeNotifier(QObject* parent = nullptr) : QObject(parent) {}

  void notify(BoxEvent event);
  [[nodiscard]] Subscription watch(Listener listener);
  // Ends every subscription; events not yet delivered are dropped.
  void close();
  bool isClosed() const { return _closed; }

private:
  struct Pending {
    BoxEvent event;
    std::uint64_t lastListenerId;  // listeners subscribed after the emission do not get it
  };
  void deliver();
  void unsubscribe(std::uint64_t id);

  std::vector<std::pair<std::uint64_t, std::shared_ptr<Listener>>> _listeners;
  std::vector<Pending> _pending;
  std::uint64_t _nextId = 1;
  bool _deliveryPosted = false;
  bool _closed = false;
};

}  // namespace zemlora::quarn
