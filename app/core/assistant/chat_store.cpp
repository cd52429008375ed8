/*
 * Keeps the assistant's chats as maps in a box and answers the screen and the drawer from it.
 * Reads go to the box each time; what the store itself remembers is the set of deleted ids and the
 * printed length of each entry. Those lengths are built on the first question about storage use,
 * and from then on the box's change events, received by follow, adjust the total. The small
 * helpers at the top read entries tolerantly, since a stored value may be of an unexpected kind.
 */
#include "core/assistant/chat_store.h"

#include <algorithm>

#include "quarn/box.h"

namespace zemlora {

namespace {

using quarn::Value;
using quarn::ValueMap;

bool hasLines(const Value& entry) {
  const Value lines = entry["messages"];
  return lines.kind() == Value::Kind::List && !lines.toList().empty();
}

bool pinnedIn(const Value& entry) {
  const Value pinned = entry["isPinned"];
  // A flag of any other kind, such as the text "true", counts as not pinned.
  return pinned.kind() == Value::Kind::Bool && pinned.toBool();
}

// The entry with `key` set to `value`, its other keys kept in their order.
Value withKey(const Value& entry, const QString& key, Value value) {
  ValueMap map = entry.kind() == Value::Kind::Map ? entry.toMap() : ValueMap();
  map.insert(Value(key), std::move(value));
  return Value(std::move(map));
}

}  // namespace

ChatStore::ChatStore(std::shared_ptr<quarn::BoxImpl> box) : _box(std::move(box)) {
  _subscription = _box->watch([this](const quarn::BoxEvent& event) { follow(event); });
}

ChatStore::~ChatStore() = default;

void ChatStore::follow(const quarn::BoxEvent& event) {
  // Before the first count there is nothing to adjust: usedCharacters will read the whole box
  // then.
  if (!_lengths) return;
  const QString key = event.key.debugText();
  // Takes the key's old length off first, 0 for a new key, so an overwrite is not counted twice. A
  // chat that grows from 300 to 420 characters moves the total by 120.
  _used -= _lengths->value(key, 0);
  if (event.deleted) {
    _lengths->remove(key);
    return;
  }
  const qint64 length = printedLength(event.value);
  _lengths->insert(key, length);
  _used += length;
}

bool ChatStore::save(const ChatSession& chat) {
  // The deleted check stops an answer that arrives late from storing a chat the user has just
  // removed.
  if (!chat.hasContent() || _deleted.contains(chat.id)) return false;
  _box->put(quarn::Key(chat.id), chat.toValue(isPinned(chat.id)));
  return true;
}

bool ChatStore::isPinned(const QString& id) const { return pinnedIn(_box->get(quarn::Key(id))); }

void ChatStore::normalize(const QDateTime& now) {
  const QString nowText = ChatSession::formatTime(now);
  for (const quarn::Key& key : _box->keys()) {
    const Value entry = _box->get(key);
    if (entry.isNull()) continue;
    if (!hasLines(entry)) {
      _box->deleteKey(key);
      continue;
    }
    const Value title = entry["title"];
    const Value created = entry["createdAt"];
    const Value updated = entry["lastUpdatedAt"];
    const Value pinned = entry["isPinned"];
    // A complete entry would be written back unchanged: with hundreds of long chats that is most of
    // the opening's time, so only entries that lack a key are written.
    if (!title.isNull() && !created.isNull() && !updated.isNull() && !pinned.isNull()) continue;
    ValueMap map = entry.toMap();
    map.insert(Value("title"), title.isNull() ? Value(ChatSession::kUntitled) : title);
    map.insert(Value("createdAt"), created.isNull() ? Value(nowText) : created);
    // Falls back in two steps: the stored update time, then the stored start time, then `now`. An
    // entry that lacks only this key thus keeps its place by age instead of jumping to the top of
    // the list.
    map.insert(Value("lastUpdatedAt"), !updated.isNull() ? updated : (!created.isNull() ? created : Value(nowText)));
    map.insert(Value("isPinned"), pinned.isNull() ? Value(false) : pinned);
    map.insert(Value("messages"), entry["messages"]);
    _box->put(key, Value(std::move(map)));
  }
}

std::optional<ChatSession> ChatStore::read(const QString& id, const QDateTime& now) const {
  const Value entry = _box->get(quarn::Key(id));
  if (entry.kind() != Value::Kind::Map) return std::nullopt;
  return ChatSession::fromValue(id, entry, now);
}

QList<ChatStore::Summary> ChatStore::summaries() const {
  QList<Summary> list;
  const QDateTime epoch = QDateTime::fromMSecsSinceEpoch(0);
  for (const auto& [key, entry] : _box->toMap()) {
    if (!hasLines(entry)) continue;
    Summary summary;
    summary.id = key.debugText();
    const Value title = entry["title"];
    summary.title = title.isNull() ? QString::fromLatin1(ChatSession::kUntitled) : title.debugText();
    summary.pinned = pinnedIn(entry);
    const Value updated = entry["lastUpdatedAt"];
    // An unreadable time becomes the epoch and not the present, so such a chat sinks to the end of
    // its group. ChatSession::fromValue differs here and takes `now`.
    summary.time = ChatSession::parseTime(updated.isNull() ? entry["createdAt"] : updated).value_or(epoch);
    list.append(std::move(summary));
  }
  // The three tests must stay in this order, each deciding only when the one before it is equal. A
  // pinned chat from January thus comes before an unpinned one from March, and times matter only
  // within each group.
  std::stable_sort(list.begin(), list.end(), [](const Summary& a, const Summary& b) {
    if (a.pinned != b.pinned) return a.pinned;
    if (a.time != b.time) return a.time > b.time;
    return quarn::Key::compare(quarn::Key(a.id), quarn::Key(b.id)) > 0;
  });
  return list;
}

bool ChatStore::rename(const QString& id, const QString& title) {
  const QString trimmed = title.trimmed();
  const Value entry = _box->get(quarn::Key(id));
  if (trimmed.isEmpty() || entry.kind() != Value::Kind::Map) return false;
  // Writes just the title into the current entry. The update time stays as it was, so renaming
  // does not move the chat in the list.
  _box->put(quarn::Key(id), withKey(entry, QStringLiteral("title"), trimmed));
  return true;
}

bool ChatStore::togglePin(const QString& id) {
  const Value entry = _box->get(quarn::Key(id));
  if (entry.kind() != Value::Kind::Map) return false;
  _box->put(quarn::Key(id), withKey(entry, QStringLiteral("isPinned"), !pinnedIn(entry)));
  return true;
}

void ChatStore::remove(const QString& id) {
  // Marked as deleted before the entry goes, so a save made in response to the deletion is already
  // refused.
  _deleted.insert(id);
  _box->deleteKey(quarn::Key(id));
}

void ChatStore::clear() {
  // The ids must be collected before the box is emptied, because afterwards its keys are gone.
  for (const quarn::Key& key : _box->keys()) _deleted.insert(key.debugText());
  _box->clear();
}

qint64 ChatStore::usedCharacters() const {
  if (_lengths) return _used;
  // From here on follow sees a table and keeps it up to date, so this full pass runs once per
  // store.
  _lengths.emplace();
  _used = 0;
  for (const auto& [key, value] : _box->toMap()) {
    const qint64 length = printedLength(value);
    _lengths->insert(key.debugText(), length);
    _used += length;
  }
  return _used;
}

// Adds up lengths recursively, so a long chat is measured without building its text. QString sizes
// count UTF-16 units, so an emoji outside the basic plane adds 2.
qint64 ChatStore::printedLength(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Null: return 4;
    case Value::Kind::Bool: return value.toBool() ? 4 : 5;
    case Value::Kind::String: return value.toString().size();
    case Value::Kind::List: {
      const quarn::ValueList& items = value.toList();
      // Two brackets plus ", " between items: the list [a, b] gives 2 + 2 for the frame and 1 + 1
      // for the items, 6 in all. The max keeps an empty list at 2.
      qint64 length = 2 + 2 * std::max<qint64>(0, static_cast<qint64>(items.size()) - 1);
      for (const Value& item : items) length += printedLength(item);
      return length;
    }
    case Value::Kind::Map: {
      const ValueMap& map = value.toMap();
      qint64 length = 2 + 2 * std::max<qint64>(0, static_cast<qint64>(map.size()) - 1);
      // Each pair adds its key, ": " and its value. {title: Hi, isPinned: false} gives 4 for
      // braces and comma, 9 for the first pair and 15 for the second, 28 in all.
      for (const auto& [key, item] : map) length += printedLength(key) + 2 + printedLength(item);
      return length;
    }
    default: return value.debugText().size();
  }
}

}  // namespace zemlora
