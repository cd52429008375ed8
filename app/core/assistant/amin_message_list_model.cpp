/*
 * Turns the state's open chat into list rows, counting the lines shown apart from the lines the
 * chat holds. answerArrived only notes which line to type; the changed signal after it runs
 * sync(), which removes the indicator, adds the answer's row and starts the typing. From there a
 * caller waits nextDelayMs() and calls advanceTyping() until the last step, when finishTyping()
 * brings in the lines held back.
 */
#include "core/assistant/amin_message_list_model.h"

#include "core/assistant/amin_chat_state.h"

namespace zemlora {

AminMessageListModel::AminMessageListModel(AminChatState& state, QObject* parent)
    : QAbstractListModel(parent), _state(state) {
  _chatId = state.currentChat().id;
  _shownLines = static_cast<int>(state.currentChat().messages.size());
  _indicator = state.isTyping();
  connect(&state, &AminChatState::answerArrived, this, [this](const QString& chatId, int index) {
    if (chatId == _state.currentChat().id) _pendingTyping = index;
  });
  connect(&state, &AminChatState::changed, this, &AminMessageListModel::sync);
  connect(&state, &AminChatState::lineChanged, this, [this](int line) {
    // A title can arrive for a video line that is still held back; it has no row yet, so nothing
    // is signalled.
    if (line < _shownLines) emit dataChanged(index(line), index(line));
  });
}

int AminMessageListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : _shownLines + (_indicator ? 1 : 0);
}

QVariant AminMessageListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const int row = index.row();
  if (row >= _shownLines) {
    if (role == KindRole) return static_cast<int>(Kind::TypingIndicator);
    if (role == Qt::AccessibleTextRole || role == Qt::DisplayRole)
      return QString::fromLatin1(kAssistantName) + QStringLiteral(" is typing");
    return {};
  }
  const ChatMessage& line = _state.currentChat().messages[row];
  const bool video = line.videoUrl.has_value();
  switch (role) {
    case KindRole: return static_cast<int>(video ? Kind::Video : Kind::Text);
    case IsUserRole: return line.sender == Sender::User;
    case VideoUrlRole: return line.videoUrl ? QVariant(*line.videoUrl) : QVariant();
    case VideoTitleRole: return line.videoTitle ? QVariant(*line.videoTitle) : QVariant();
    case ThumbnailRole: return line.thumbnail ? QVariant(*line.thumbnail) : QVariant();
    case Qt::DisplayRole: {
      if (row != _typingRow) return line.text;
      // _step counts the steps already shown. With steps ending at 1 and 3, a _step of 0 shows
      // nothing, 1 the first unit and 2 the first three.
      return _step == 0 ? QString() : line.text.left(_steps[_step - 1].end);
    }
    case Qt::AccessibleTextRole: {
      const QString who = line.sender == Sender::User ? QStringLiteral("You") : QString::fromLatin1(kAssistantName);
      if (video) return who + QStringLiteral(": video ") + line.videoTitle.value_or(*line.videoUrl);
      return who + QStringLiteral(": ") + data(index, Qt::DisplayRole).toString();
    }
    default: return {};
  }
}

int AminMessageListModel::nextDelayMs() const {
  if (_typingRow < 0 || _step >= _steps.size()) return -1;
  return _steps[_step].delayMs;
}

void AminMessageListModel::advanceTyping() {
  if (_typingRow < 0) return;
  if (_step < _steps.size()) ++_step;
  emit dataChanged(index(_typingRow), index(_typingRow));
  if (_step >= _steps.size()) finishTyping();
}

void AminMessageListModel::finishTyping() {
  if (_typingRow < 0) return;
  const int row = _typingRow;
  // Cleared before the signal, because data() cuts the text of _typingRow: a view that reads the
  // row on dataChanged then gets all of it.
  _typingRow = -1;
  _steps.clear();
  _step = 0;
  emit dataChanged(index(row), index(row));
  revealLines(static_cast<int>(_state.currentChat().messages.size()));
  emit typingFinished();
}

void AminMessageListModel::revealLines(int count) {
  if (count <= _shownLines) return;
  // The range is inclusive: with 3 lines shown and a count of 5, rows 3 and 4 come in.
  beginInsertRows(QModelIndex(), _shownLines, count - 1);
  _shownLines = count;
  endInsertRows();
}

void AminMessageListModel::sync() {
  const ChatSession& chat = _state.currentChat();
  const int lines = static_cast<int>(chat.messages.size());
  // Taken and cleared in one go, so a noted answer serves one change only and a later change
  // cannot type it again.
  const int pending = std::exchange(_pendingTyping, -1);
  if (chat.id != _chatId || lines < _shownLines) {
    // Another chat: shown as it is, nothing typed out.
    const bool wasTyping = _typingRow >= 0;
    beginResetModel();
    _chatId = chat.id;
    _typingRow = -1;
    _steps.clear();
    _step = 0;
    _shownLines = lines;
    _indicator = _state.isTyping();
    endResetModel();
    if (wasTyping) emit typingFinished();
    return;
  }
  // A question asked while an answer is still being typed: the answer is shown whole first.
  if (_typingRow >= 0 && pending < 0) finishTyping();
  if (_indicator && !_state.isTyping()) {
    // The indicator sits at row _shownLines, the place the next line will take, so it has to go
    // before any line is revealed.
    beginRemoveRows(QModelIndex(), _shownLines, _shownLines);
    _indicator = false;
    endRemoveRows();
  }
  if (pending >= _shownLines && pending < lines) {
    // The answer's row comes in empty; the lines after it wait for the typing.
    revealLines(pending + 1);
    _typingRow = pending;
    _steps = AnswerTyping::steps(chat.messages[pending].text);
    _step = 0;
    emit typingStarted();
    // An empty answer has no steps: nextDelayMs() would give -1 while the row still counted as
    // being typed, so the typing ends here.
    if (_steps.isEmpty()) finishTyping();
  } else if (_typingRow < 0) {
    revealLines(lines);
  }
  if (!_indicator && _state.isTyping()) {
    beginInsertRows(QModelIndex(), _shownLines, _shownLines);
    _indicator = true;
    endInsertRows();
  }
}

}  // namespace zemlora
