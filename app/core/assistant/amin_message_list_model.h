#pragma once

#include <QAbstractListModel>
#include <QList>

#include "core/assistant/answer_typing.h"

namespace zemlora {

class AminChatState;

// The open chat's lines as the assistant's message list shows them: one row per line, an answer
// that has just arrived typed out step by step (the lines after it wait until it is done), and,
// while the open chat waits for an answer, a last row for the typing indicator.
// The chat itself always holds the whole answer; only what is shown is typed.
class AminMessageListModel : public QAbstractListModel {
  Q_OBJECT
public:
  enum class Kind { Text, Video, TypingIndicator };
  enum Role { KindRole = Qt::UserRole + 1, IsUserRole, VideoUrlRole, VideoTitleRole, ThumbnailRole };
  static constexpr const char* kAssistantName = "Zuzuziv Uvuz";

  explicit AminMessageListModel(AminChatState& state, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // The row being typed out, or -1.
  int typingRow() const { return _typingRow; }
  // The wait before the next typing step; -1 when nothing is being typed.
  int nextDelayMs() const;
  // Shows the next step of the answer; the last one ends the typing.
  void advanceTyping();
  // Shows the whole answer at once and the lines that waited for it.
  void finishTyping();

signals:
  void typingStarted();
  void typingFinished();

private:
  void sync();
  void revealLines(int count);

  AminChatState& _state;
  QString _chatId;
  int _shownLines = 0;
  bool _indicator = false;
  int _pendingTyping = -1;
  int _typingRow = -1;
  QList<AnswerTyping::Step> _steps;
  int _step = 0;
};

}  // namespace zemlora
