#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/shell/shell.h"

class QListView;
class QPlainTextEdit;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace zemlora {

class AminChatState;
class AminIntroPanel;
class AminMessageDelegate;
class AminMessageListModel;
class AssistantServices;
class OverlayEntry;
class VirtualAminHistoryDrawer;

// The assistant's chat. Each opening tidies the stored chats and starts a fresh chat with an intro
// panel of up to three trending questions; a question (Enter sends, Shift+Enter starts a new line)
// is answered into the chat and typed out, a video comes as a card, and the chat is saved after
// each answer. "+" starts a new chat, the menu button opens the history drawer at the right. The
// storage warnings come as a dialog; at the limit nothing is asked.
class VirtualAminScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kBarHeight = 70;
  static constexpr const char* kTitle = "Zuzuziv Uvuz";
  static constexpr const char* kHint = "Amin se poochhiye...";
  static constexpr int kMaxInputLines = 6;

  explicit VirtualAminScreen(Shell shell, QWidget* parent = nullptr);

  QPlainTextEdit* input() const { return _input; }
  QToolButton* sendButton() const { return _send; }
  QToolButton* newChatButton() const { return _newChat; }
  QToolButton* historyButton() const { return _history; }
  QListView* messageList() const { return _list; }
  AminMessageListModel* model() const { return _model; }
  AminIntroPanel* introPanel() const { return _intro; }
  bool showsIntro() const;
  AminChatState& chat() const;
  // The storage warning or the history drawer while one is open.
  QWidget* warningDialog() const;
  VirtualAminHistoryDrawer* drawer() const;

  // Sends the question field's text.
  void askQuestion();
  void startNewChat();
  void openHistory();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void loadIntroQuestions();
  void refreshBody();
  void refreshSend();
  void fitInput();
  void showStorageWarning(const QString& message);
  void addRowWidgets(int first, int last);
  void typeNextStep();
  void scrollToEnd();

  Shell _shell;
  AssistantServices& _services;
  bool _showIntro = true;
  int _introLoad = 0;
  QToolButton* _newChat;
  QToolButton* _history;
  QStackedWidget* _body;
  AminIntroPanel* _intro;
  QListView* _list;
  AminMessageListModel* _model;
  AminMessageDelegate* _delegate;
  QPlainTextEdit* _input;
  QToolButton* _send;
  QTimer* _typing;
  QPointer<OverlayEntry> _warning;
  QPointer<OverlayEntry> _drawer;
};

}  // namespace zemlora
