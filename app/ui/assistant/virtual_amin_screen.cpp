/*
 * Runs the chat page: an intro with suggested questions or the message list, above a question
 * field that grows with its text. Typed and tapped questions both go through askQuestion, which
 * checks the storage level before it hands the text to the chat state. The message model is built
 * on that state; its signals lead back here, where non-text rows get widgets and the _typing timer
 * plays an answer step by step. The chat state and the store belong to AssistantServices, and the
 * history drawer works on the same store.
 */
#include "ui/assistant/virtual_amin_screen.h"

#include <cmath>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/assistant/amin_chat_state.h"
#include "core/assistant/amin_message_list_model.h"
#include "core/assistant/amin_trending_questions.h"
#include "core/assistant/assistant_services.h"
#include "core/assistant/chat_store.h"
#include "core/assistant/storage_warning.h"
#include "ui/assistant/amin_intro_panel.h"
#include "ui/assistant/assistant_dialog.h"
#include "ui/assistant/amin_message_delegate.h"
#include "ui/assistant/amin_typing_indicator.h"
#include "ui/assistant/virtual_amin_history_drawer.h"
#include "ui/assistant/youtube_video_card.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/theme.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {

namespace {

using Kind = AminMessageListModel::Kind;

// A widget of the message list at the left of its row, like the assistant's bubbles.
QWidget* atLeft(QWidget* widget) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(AminMessageDelegate::kSideMargin - 4, 2, AminMessageDelegate::kSideMargin, 2);
  layout->addWidget(widget);
  // The stretch takes the spare width, so the widget keeps its own size at the left.
  layout->addStretch(1);
  return row;
}

// A QCoro task starts at once and runs on when its handle is dropped, as loadIntroQuestions does.
// The panel and the screen may be gone when the answer comes, so both are passed as QPointers; the
// HTTP client is a plain reference and must outlive the load.
QCoro::Task<> loadQuestions(QPointer<AminIntroPanel> panel, QPointer<QObject> guard, std::function<bool()> stillWanted,
                            platform::HttpClient& http, QUrl address) {
  QStringList questions;
  try {
    questions = co_await AminTrendingQuestions::loadRandom(http, std::move(address));
  } catch (const std::exception&) {
    co_return;  // no cards; nothing to tell the user
  }
  // The order counts: stillWanted reads a member of the screen, so guard must be checked first.
  if (panel && guard && stillWanted()) panel->setQuestions(questions);
}

}  // namespace

VirtualAminScreen::VirtualAminScreen(Shell shell, QWidget* parent)
    : QWidget(parent), _shell(shell), _services(AssistantServices::of(shell.context)) {
  setObjectName(QStringLiteral("virtualAminScreen"));
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(QStringLiteral(
      "#virtualAminScreen { background: white; }"
      "#questionBar { background: white; border: 1px solid %1; border-radius: 20px; }"
      "QPlainTextEdit#questionField { border: none; background: transparent; }"
      "QToolButton#sendQuestion { background: %2; border: none; border-radius: 20px; }"
      "QToolButton#sendQuestion:hover { background: %3; }"
      "QToolButton#sendQuestion:focus { border: 2px solid %4; }"
      "QToolButton#sendQuestion:disabled { background: %5; }")
                    .arg(Theme::css(Theme::color(Theme::Role::CardBorder)), Theme::css(Theme::brand()),
                         Theme::css(Theme::color(Theme::Role::BrandHover)), Theme::css(Theme::color(Theme::Role::BrandDeep)),
                         Theme::css(Theme::color(Theme::Role::PagerDot))));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* bar = new AppBar(QString::fromLatin1(kTitle), true, this);
  bar->setFixedHeight(kBarHeight);
  bar->addLogo(_shell.context.logoFile());
  _newChat = bar->addAction(QStringLiteral("add"), QStringLiteral("New Chat"));
  _history = bar->addAction(QStringLiteral("menu"), QStringLiteral("Chat history"));
  connect(bar, &AppBar::backRequested, &_shell.navigator, &Navigator::pop);
  connect(_newChat, &QToolButton::clicked, this, &VirtualAminScreen::startNewChat);
  connect(_history, &QToolButton::clicked, this, &VirtualAminScreen::openHistory);
  layout->addWidget(bar);

  // Each opening: the stored chats tidied, then a fresh chat.
  _services.store().normalize(QDateTime::currentDateTime());
  // The fresh chat is started before the model is built, so the model begins with it and not with
  // the chat open before.
  chat().startNewChat();
  _model = new AminMessageListModel(chat(), this);

  _intro = new AminIntroPanel(this);
  // The tapped question passes through the field, so it gets the same checks as a typed one and
  // stays there if it isn't sent. _input is created further down, which is fine as this runs only
  // on a tap.
  connect(_intro, &AminIntroPanel::questionTapped, this, [this](const QString& question) {
    _input->setPlainText(question);
    askQuestion();
  });
  _list = new QListView(this);
  _list->setObjectName(QStringLiteral("messageList"));
  _list->setAccessibleName(QStringLiteral("Messages"));
  _list->setModel(_model);
  // Kept in a member because its sizeHintChanged signal is used later to have rows measured again.
  _delegate = new AminMessageDelegate(_list);
  _list->setItemDelegate(_delegate);
  _list->setFrameShape(QFrame::NoFrame);
  _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _list->setSelectionMode(QAbstractItemView::NoSelection);
  // Lays the rows out again when the view is resized, as wrapped text changes its height with the
  // width.
  _list->setResizeMode(QListView::Adjust);
  _list->setWordWrap(true);
  _body = new QStackedWidget(this);
  _body->addWidget(_intro);
  _body->addWidget(_list);
  layout->addWidget(_body, 1);

  auto* inputRow = new QHBoxLayout;
  inputRow->setContentsMargins(12, 8, 12, 12);
  auto* inputBox = new QWidget(this);
  inputBox->setObjectName(QStringLiteral("questionBar"));
  inputBox->setAttribute(Qt::WA_StyledBackground, true);
  auto* boxRow = new QHBoxLayout(inputBox);
  boxRow->setContentsMargins(14, 4, 6, 4);
  boxRow->setSpacing(8);
  _input = new QPlainTextEdit(inputBox);
  _input->setObjectName(QStringLiteral("questionField"));
  _input->setPlaceholderText(QString::fromLatin1(kHint));
  _input->setAccessibleName(QStringLiteral("Question"));
  _input->setAccessibleDescription(QStringLiteral("Enter sends, Shift+Enter starts a new line"));
  _input->setTabChangesFocus(true);
  _input->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _input->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The filter sees keys before the field does, which lets Enter send instead of breaking the
  // line.
  _input->installEventFilter(this);
  connect(_input, &QPlainTextEdit::textChanged, this, &VirtualAminScreen::fitInput);
  boxRow->addWidget(_input, 1, Qt::AlignVCenter);
  _send = new QToolButton(inputBox);
  _send->setObjectName(QStringLiteral("sendQuestion"));
  _send->setIcon(Theme::icon(QStringLiteral("arrow_upward"), Qt::white, 24));
  _send->setIconSize(QSize(24, 24));
  _send->setFixedSize(40, 40);
  _send->setAccessibleName(QStringLiteral("Send"));
  _send->setToolTip(QStringLiteral("Send"));
  _send->setCursor(Qt::PointingHandCursor);
  EnterKeyPress::install(_send);
  connect(_send, &QToolButton::clicked, this, &VirtualAminScreen::askQuestion);
  // Bottom alignment keeps the button beside the last line as the field grows.
  boxRow->addWidget(_send, 0, Qt::AlignBottom);
  inputRow->addWidget(inputBox);
  layout->addLayout(inputRow);
  setTabOrder(_input, _send);

  _typing = new QTimer(this);
  // Each step can have its own delay, so the timer fires once and typeNextStep starts it anew.
  _typing->setSingleShot(true);
  connect(_typing, &QTimer::timeout, this, [this] {
    _model->advanceTyping();
    scrollToEnd();
    typeNextStep();
  });
  connect(_model, &AminMessageListModel::typingStarted, this, &VirtualAminScreen::typeNextStep);
  connect(_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
    addRowWidgets(first, last);
    refreshBody();
    scrollToEnd();
  });
  // The view connected to the model in setModel, before this handler, so it has already dropped
  // its old row widgets and each row can get a new one. For an empty model the range is 0 to -1
  // and the loop does nothing.
  connect(_model, &QAbstractItemModel::modelReset, this, [this] {
    addRowWidgets(0, _model->rowCount() - 1);
    refreshBody();
    scrollToEnd();
  });
  // The view keeps the row heights it has measured, so a changed message has to announce a new
  // size.
  connect(_model, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& topLeft) { emit _delegate->sizeHintChanged(topLeft); });
  connect(&chat(), &AminChatState::changed, this, &VirtualAminScreen::refreshSend);
  connect(&chat(), &AminChatState::answerArrived, this, [this](const QString& chatId) {
    refreshSend();
    // An answer may arrive for a chat that is no longer open; only the one on view scrolls. The
    // wait gives the list time to lay out the new row, and `this` as context drops the call if the
    // screen is destroyed first.
    if (chatId == chat().currentChat().id) QTimer::singleShot(100, this, &VirtualAminScreen::scrollToEnd);
  });

  // The signals above report only later changes, so the first state is set by hand.
  refreshBody();
  refreshSend();
  fitInput();
  loadIntroQuestions();
}

AminChatState& VirtualAminScreen::chat() const { return _services.chat(); }

bool VirtualAminScreen::showsIntro() const { return _body->currentWidget() == _intro; }

QWidget* VirtualAminScreen::warningDialog() const { return _warning ? _warning->content() : nullptr; }

VirtualAminHistoryDrawer* VirtualAminScreen::drawer() const {
  return _drawer ? qobject_cast<VirtualAminHistoryDrawer*>(_drawer->content()) : nullptr;
}

// Leaves the keyboard alone while the drawer or the warning is open, as they hold it themselves.
void VirtualAminScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!_drawer && !_warning) _input->setFocus(Qt::OtherFocusReason);
}

void VirtualAminScreen::loadIntroQuestions() {
  // Each load gets its own number. If load 1 is still running when New Chat starts load 2, the
  // check 1 == 2 fails and the late questions of load 1 are dropped.
  const int load = ++_introLoad;
  // Only the load of the chat still shown fills the cards.
  loadQuestions(_intro, this, [this, load] { return load == _introLoad; }, _shell.context.http(),
                _services.trendingAddress());
}

// The intro needs both an empty chat and _showIntro. After askQuestion has cleared the flag, the
// list shows even with no rows, as when full storage stopped the question. The cast gives both
// branches of the choice one pointer type.
void VirtualAminScreen::refreshBody() {
  _body->setCurrentWidget(_model->rowCount() == 0 && _showIntro ? static_cast<QWidget*>(_intro) : _list);
}

void VirtualAminScreen::refreshSend() {
  _send->setEnabled(!chat().isTyping() && !StorageWarning::blocksQuestions(_services.store().usage()));
}

// The document of a QPlainTextEdit gives its height in lines, wrapped ones included, not in
// pixels. An empty field therefore counts as 1 line, and 9 lines are cut to 6 with the scroll bar
// allowed.
void VirtualAminScreen::fitInput() {
  // 1 to 6 lines high; beyond that the field scrolls.
  const int wanted = static_cast<int>(std::ceil(_input->document()->size().height()));
  const int lines = std::clamp(wanted, 1, kMaxInputLines);
  _input->setVerticalScrollBarPolicy(wanted > kMaxInputLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // Adds what surrounds the text above and below: a document margin of 4 and a frame width of 0
  // give 8 + 0 + 4 = 12 pixels on top of the lines.
  const int margins = static_cast<int>(std::ceil(2 * _input->document()->documentMargin())) + 2 * _input->frameWidth() + 4;
  _input->setFixedHeight(lines * _input->fontMetrics().lineSpacing() + margins);
}

// Hides the intro first, so it goes even when the question is held back. Below Full, a level other
// than None warns and the question still goes out; Full warns and returns, with the text left in
// the field. The level is checked here too because Enter doesn't pass through the send button.
void VirtualAminScreen::askQuestion() {
  _showIntro = false;
  refreshBody();
  const StorageWarning::Level level = StorageWarning::levelFor(_services.store().usage());
  if (level != StorageWarning::Level::None) showStorageWarning(StorageWarning::message(level));
  if (level == StorageWarning::Level::Full) {
    refreshSend();
    return;
  }
  // The field is cleared only when the question was sent; otherwise the user keeps the text.
  if (chat().ask(_input->toPlainText()) == AminChatState::Asked::Sent) _input->clear();
  refreshBody();
  refreshSend();
}

void VirtualAminScreen::startNewChat() {
  chat().startNewChat();
  _showIntro = true;
  // The old cards go at once, because new ones come only when the load ends, and not at all if it
  // fails.
  _intro->setQuestions({});
  // Starting the chat can reset the model and run refreshBody while _showIntro is still false, so
  // the page is chosen again here.
  refreshBody();
  refreshSend();
  loadIntroQuestions();
}

void VirtualAminScreen::openHistory() {
  if (_drawer) return;
  auto* drawer = new VirtualAminHistoryDrawer(_shell, _services.store(), chat().currentChat().id);
  // Leaves at least 48 pixels of the page uncovered: a 360 wide screen gets a 312 wide drawer, an
  // 800 wide one the full 320.
  _drawer = _shell.overlays.showDrawer(drawer, std::min(VirtualAminHistoryDrawer::kWidth, width() - 48), Qt::RightEdge);
  connect(drawer, &VirtualAminHistoryDrawer::chatChosen, this, [this](const QString& id) {
    // The read can come back empty. The drawer then still closes and the current chat stays open.
    const std::optional<ChatSession> chosen = _services.store().read(id, QDateTime::currentDateTime());
    if (_drawer) _drawer->close();
    if (chosen) chat().openChat(*chosen);
    refreshBody();
    refreshSend();
  });
  // Runs however the drawer was closed. Chats deleted in it may have freed storage, so the send
  // button is judged again.
  connect(_drawer, &OverlayEntry::closed, this, [this] {
    refreshSend();
    _input->setFocus(Qt::OtherFocusReason);
  });
  if (drawer->showsEmptyText()) drawer->deleteAllButton()->setFocus(Qt::OtherFocusReason);
  else drawer->list()->setFocus(Qt::OtherFocusReason);
}

void VirtualAminScreen::showStorageWarning(const QString& message) {
  if (_warning) _warning->close();
  auto* text = new QLabel(message);
  text->setObjectName(QStringLiteral("storageWarningText"));
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setAccessibleName(message);
  auto* close = new QPushButton(QStringLiteral("Close"));
  close->setObjectName(QStringLiteral("updateLater"));
  // With true, an outside click closes the dialog, unlike the drawer's dialogs, which change
  // stored data.
  _warning = _shell.overlays.showDialog(AssistantDialog::content(QStringLiteral("Storage Warning"), text, {close}), true);
  connect(close, &QPushButton::clicked, _warning.data(), &OverlayEntry::close);
  connect(_warning, &OverlayEntry::closed, this, [this] { _input->setFocus(Qt::OtherFocusReason); });
  close->setFocus(Qt::OtherFocusReason);
}

// Text rows are left to the delegate; the typing indicator and videos get a widget each. A row
// that already has one is skipped, so running over the same rows twice doesn't replace a card.
void VirtualAminScreen::addRowWidgets(int first, int last) {
  const QString chatId = chat().currentChat().id;
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = _model->index(row);
    if (_list->indexWidget(index)) continue;
    const auto kind = static_cast<Kind>(index.data(AminMessageListModel::KindRole).toInt());
    if (kind == Kind::Text) continue;
    if (kind == Kind::TypingIndicator) {
      _list->setIndexWidget(index, atLeft(new AminTypingIndicator));
    } else {
      // Turns a missing value into nullopt, so the card can tell it from an empty string.
      const auto text = [&](int role) -> std::optional<QString> {
        const QVariant value = index.data(role);
        return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
      };
      auto* card = new YoutubeVideoCard(_shell.context, index.data(AminMessageListModel::VideoUrlRole).toString(),
                                        text(AminMessageListModel::VideoTitleRole),
                                        text(AminMessageListModel::ThumbnailRole));
      // The title may load after another chat was opened, so it is stored under the id held from
      // when the card was made.
      connect(card, &YoutubeVideoCard::titleLoaded, this,
              [this, chatId, row](const QString& title) { chat().setVideoTitle(chatId, row, title); });
      _list->setIndexWidget(index, atLeft(card));
    }
    emit _delegate->sizeHintChanged(index);
  }
}

// Each timeout advances the model and comes back here, until a negative delay ends the chain.
// Starting a running timer restarts it, so two chains can't overlap.
void VirtualAminScreen::typeNextStep() {
  const int delay = _model->nextDelayMs();
  if (delay < 0) {
    _typing->stop();
    return;
  }
  _typing->start(delay);
}

void VirtualAminScreen::scrollToEnd() { _list->scrollToBottom(); }

bool VirtualAminScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _input && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
      // One question at a time, as the send button allows.
      if (!chat().isTyping()) askQuestion();
      // Eaten even when an answer is still being typed, or Enter would put a line break in the
      // field. Shift+Enter doesn't get here and adds the new line as usual.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zemlora
