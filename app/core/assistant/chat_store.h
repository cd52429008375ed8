#pragma once

#include <memory>
#include <optional>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include "core/assistant/chat_session.h"
#include "quarn/change_notifier.h"

namespace zemlora::quarn {
class BoxImpl;
class Value;
}  // namespace zemlora::quarn

namespace zemlora {

// The assistant's chats in the box "virtual_amin_chats": one map per chat under its id. Writes are
// started and not awaited (the box orders them; a failed one is undone in the box's memory).
//
// The screen and the history drawer share one store. A chat deleted through it stays deleted for
// the store's lifetime: a later save of the chat still open on the screen does not bring it back.
class ChatStore {
public:
  static constexpr const char* kBoxName = "virtual_amin_chats";
  // 100 MB of printed characters, the chat storage's limit.
  static constexpr qint64 kCapacityCharacters = 104857600;

  // One chat as the history drawer lists it.
  struct Summary {
    QString id;
    QString title;
    bool pinned = false;
    QDateTime time;  // last answer, else start; the epoch when neither reads
  };

  explicit ChatStore(std::shared_ptr<quarn::BoxImpl> box);
  ~ChatStore();

  quarn::BoxImpl& box() const { return *_box; }

  // Writes the chat under its id, keeping the pinned flag stored there. A chat without a line of
  // content, or one deleted through this store, is not written; returns whether it was.
  bool save(const ChatSession& chat);
  // Tidies the box when the assistant opens: entries without lines go, the others get every key
  // (missing titles "Untitled Chat", missing times `now` or their start, unpinned). Entries that
  // have every key are left as they are.
  void normalize(const QDateTime& now);
  // A stored chat read back, or none when there is no such entry.
  std::optional<ChatSession> read(const QString& id, const QDateTime& now) const;
  // Every chat with lines: pinned first, then the latest answered first (ties by id, newest first).
  QList<Summary> summaries() const;
  bool isPinned(const QString& id) const;

  // The drawer's changes. A title of only blanks is no title: nothing changes.
  bool rename(const QString& id, const QString& title);
  bool togglePin(const QString& id);
  void remove(const QString& id);
  void clear();
  bool wasDeleted(const QString& id) const { return _deleted.contains(id); }

  // The storage use: the characters of every stored value's printed form, and that over the limit.
  // Counted in full once, then kept up to date from the box's change events.
  qint64 usedCharacters() const;
  double usage() const { return static_cast<double>(usedCharacters()) / static_cast<double>(_capacity); }
  // The limit the usage is measured against: 100 MB, smaller in tests.
  void setCapacity(qint64 characters) { _capacity = characters; }
  // The length of a value's printed form ({key: value, …}, [a, b], texts bare, null, true/false)
  // counted without building it.
  static qint64 printedLength(const quarn::Value& value);

private:
  void follow(const quarn::BoxEvent& event);

  std::shared_ptr<quarn::BoxImpl> _box;
  QSet<QString> _deleted;
  // The printed length of each stored value, once counted; none until the first count.
  mutable std::optional<QHash<QString, qint64>> _lengths;
  mutable qint64 _used = 0;
  qint64 _capacity = kCapacityCharacters;
  quarn::ChangeNotifier::Subscription _subscription;
};

}  // namespace zemlora
