#pragma once

#include <functional>

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include "core/assistant/chat_session.h"

namespace zemlora {

class ChatStore;
class VirtualAminAIService;

// The assistant's open chat and its questions. An answer always goes to the chat that asked: when
// the user has started or opened another chat meanwhile, the answer is added to the asking chat as
// it was left and saved there, and the open chat is not touched.
class AminChatState : public QObject {
  Q_OBJECT
public:
  using Clock = std::function<QDateTime()>;
  static constexpr int kTitleLength = 30;
  // The video service's thumbnail host, unless the settings name another.
  static constexpr const char* kDefaultThumbnailHost = "img.youtube.com";

  AminChatState(ChatStore& store, const VirtualAminAIService& service, QString thumbnailHost, Clock clock = {},
                QObject* parent = nullptr);

  const ChatSession& currentChat() const { return _current; }
  // Whether the open chat is waiting for an answer.
  bool isTyping() const { return _waiting.contains(_current.id); }

  // A fresh chat, not stored until its first answer.
  void startNewChat();
  // A stored chat from the history drawer.
  void openChat(ChatSession chat);

  enum class Asked { Sent, Empty, Waiting, StorageFull };
  // One question at a time per chat (Waiting). Checks the storage, adds the question to the open chat and waits for the answer. Returns once
  // the question is in the chat; the answer follows (answerArrived).
  Asked ask(const QString& question);

  // A video card of the open chat found its title: kept in the line and saved, so a reopened chat
  // shows it without a lookup. Lines of other chats, and titles already known, change nothing.
  void setVideoTitle(const QString& chatId, int index, const QString& title);

  // The thumbnail of a video address: the "v" parameter, else the text after the last "/".
  static QString thumbnailFor(const QString& videoUrl, const QString& host);

signals:
  // The open chat's lines changed (a question went in, a new chat was opened, an answer arrived).
  void changed();
  // Line `index` of the open chat changed in place (a video title).
  void lineChanged(int index);
  // An answer was added to chat `chatId` at line `index` (the open chat when it is `currentChat`).
  void answerArrived(const QString& chatId, int index);

private:
  QCoro::Task<> waitForAnswer(ChatSession asking, QString question);
  void addAnswer(ChatSession& chat, const QString& answer, const std::optional<QString>& videoUrl);

  ChatStore& _store;
  const VirtualAminAIService& _service;
  QString _thumbnailHost;
  Clock _clock;
  ChatSession _current;
  // Chats waiting for an answer, as they were left when another chat was opened.
  QHash<QString, ChatSession> _leftWaiting;
  QSet<QString> _waiting;
};

}  // namespace zemlora
