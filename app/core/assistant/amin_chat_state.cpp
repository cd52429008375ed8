/*
 * Runs the assistant's questions against the store and the AI service. ask() puts the question
 * into the open chat, marks the chat's id in _waiting and starts waitForAnswer(), which carries
 * its own copy of the chat over the wait. When the answer comes, that id decides whether it goes
 * into _current or into the copy kept in _leftWaiting; either way the chat is saved before
 * answerArrived is emitted.
 */
#include "core/assistant/amin_chat_state.h"

#include <QPointer>

#include "core/assistant/chat_store.h"
#include "core/assistant/storage_warning.h"
#include "core/assistant/video_link.h"
#include "core/assistant/virtual_amin_ai_service.h"

namespace zemlora {

AminChatState::AminChatState(ChatStore& store, const VirtualAminAIService& service, QString thumbnailHost, Clock clock,
                             QObject* parent)
    : QObject(parent),
      _store(store),
      _service(service),
      _thumbnailHost(std::move(thumbnailHost)),
      _clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {
  _current = ChatSession::start(_clock());
}

void AminChatState::startNewChat() {
  ChatSession fresh = ChatSession::start(_clock());
  // Two chats started within one millisecond would share a key.
  if (fresh.id == _current.id || _leftWaiting.contains(fresh.id) || _store.read(fresh.id, fresh.createdAt))
    fresh.id = QString::number(std::max(_current.id.toLongLong(), fresh.id.toLongLong()) + 1);
  // openChat() ignores a chat that has the open chat's id, so the ids must differ by now: with
  // both at 1000, the new one has become 1001.
  openChat(std::move(fresh));
}

void AminChatState::openChat(ChatSession chat) {
  if (chat.id == _current.id) return;
  if (_waiting.contains(_current.id)) _leftWaiting.insert(_current.id, _current);
  // A chat left while waiting comes back as it is here, with its question.
  if (auto it = _leftWaiting.find(chat.id); it != _leftWaiting.end()) {
    chat = *it;
    _leftWaiting.erase(it);
  }
  _current = std::move(chat);
  emit changed();
}

AminChatState::Asked AminChatState::ask(const QString& question) {
  if (StorageWarning::blocksQuestions(_store.usage())) return Asked::StorageFull;
  const QString text = question.trimmed();
  if (text.isEmpty()) return Asked::Empty;
  if (isTyping()) return Asked::Waiting;
  _current.messages.append(ChatMessage{text, Sender::User, {}, {}, {}});
  if (_current.title == QLatin1String(ChatSession::kNewChatTitle)) _current.title = text.left(kTitleLength);
  _waiting.insert(_current.id);
  // _waiting already holds the id here, so a listener that calls isTyping() gets true.
  emit changed();
  waitForAnswer(_current, text);
  return Asked::Sent;
}

QCoro::Task<> AminChatState::waitForAnswer(ChatSession asking, QString question) {
  // This object can be destroyed during the wait; the pointer is then null and no member may be
  // touched. The parameters are taken by value because they too must last over the wait.
  QPointer<AminChatState> self(this);
  const AminAnswer answer =
      co_await _service.ask(question, VirtualAminAIService::historyOf(asking.messages));
  if (!self) co_return;
  const QString id = asking.id;
  _waiting.remove(id);
  if (_current.id == id) {
    addAnswer(_current, answer.answer, answer.videoUrl);
    _store.save(_current);
    // Told first, so a view knows which new line to type out when it takes the change.
    emit answerArrived(id, static_cast<int>(_current.messages.size()) - (answer.videoUrl ? 2 : 1));
    emit changed();
    co_return;
  }
  // The user moved on: the chat that asked gets its answer where it was left.
  ChatSession chat = _leftWaiting.contains(id) ? _leftWaiting.take(id) : std::move(asking);
  addAnswer(chat, answer.answer, answer.videoUrl);
  _store.save(chat);
  // The index is that of the answer's text, not of the video line after it: in a chat that now has
  // 6 lines, 4 with a video and 5 without.
  emit answerArrived(id, static_cast<int>(chat.messages.size()) - (answer.videoUrl ? 2 : 1));
}

void AminChatState::addAnswer(ChatSession& chat, const QString& answer, const std::optional<QString>& videoUrl) {
  chat.messages.append(ChatMessage{answer, Sender::Amin, {}, {}, {}});
  if (videoUrl)
    chat.messages.append(ChatMessage{QString(), Sender::Amin, *videoUrl, {}, thumbnailFor(*videoUrl, _thumbnailHost)});
  chat.lastUpdatedAt = _clock();
}

void AminChatState::setVideoTitle(const QString& chatId, int index, const QString& title) {
  if (chatId != _current.id || index < 0 || index >= _current.messages.size()) return;
  ChatMessage& line = _current.messages[index];
  // A line with no title yet differs from every title, so the first one passes; the same title
  // again is neither saved nor signalled.
  if (!line.videoUrl || line.videoTitle == title) return;
  line.videoTitle = title;
  _store.save(_current);
  emit lineChanged(index);
}

QString AminChatState::thumbnailFor(const QString& videoUrl, const QString& host) {
  return VideoLink::thumbnailFor(videoUrl, host);
}

}  // namespace zemlora
