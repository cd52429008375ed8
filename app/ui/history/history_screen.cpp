/*
 * Shows the stored calculations as cards, or a notice when there are none to show, over a faint
 * logo. Data flows from the preferences through HistoryStorage into the model, which both the list
 * and the card delegate read. Loading and clearing both end in reload, which replaces the entries,
 * picks the visible page and refreshes the texts. A separate note above the list reports how many
 * entries were skipped, and a language change renews the texts without reading the storage again.
 */
#include "ui/history/history_screen.h"

#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "ui/history/history_card_delegate.h"
#include "core/history/history_list_model.h"
#include "core/history/history_storage.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/theme.h"
#include "ui/kit/watermark_area.h"
#include "ui/shell/navigator.h"

namespace zemlora {

HistoryScreen::HistoryScreen(Shell shell, QWidget* parent) : QWidget(parent), _shell(shell) {
  setObjectName(QStringLiteral("historyScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const QString logoPath =
      _shell.context.logoFile();
  _appBar = new AppBar(QString(), true, this);
  _appBar->addLogo(logoPath);
  connect(_appBar, &AppBar::backRequested, &_shell.navigator, &Navigator::pop);
  _clear = _appBar->addAction(QStringLiteral("delete"), QString());
  _clear->setObjectName(QStringLiteral("clearHistoryButton"));
  connect(_clear, &QToolButton::clicked, this, &HistoryScreen::clear);
  layout->addWidget(_appBar);

  _skippedNote = new QLabel(this);
  _skippedNote->setObjectName(QStringLiteral("skippedNote"));
  _skippedNote->setWordWrap(true);
  _skippedNote->setContentsMargins(16, 8, 16, 8);
  _skippedNote->hide();
  layout->addWidget(_skippedNote);

  _model = new HistoryListModel(this);
  _list = new QListView(this);
  _list->setObjectName(QStringLiteral("historyList"));
  // The delegate keeps a reference to the model, so the model is created first. The list is its
  // parent because setItemDelegate does not take ownership and because the delegate reads the
  // viewport width from its parent.
  _delegate = new HistoryCardDelegate(*_model, _list);
  _list->setModel(_model);
  _list->setItemDelegate(_delegate);
  // Cards are sized and laid out a batch at a time, so a long history paints at once.
  _list->setLayoutMode(QListView::Batched);
  _list->setBatchSize(50);
  // Lays the rows out again when the view is resized; wrapped text gives the cards different
  // heights at different widths.
  _list->setResizeMode(QListView::Adjust);
  _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  _list->setSelectionMode(QAbstractItemView::SingleSelection);
  _list->setFrameShape(QFrame::NoFrame);
  // Heights vary with the number of lines and the diagram, so the size of one row cannot stand for
  // the others.
  _list->setUniformItemSizes(false);
  _list->setSpacing(0);
  // Rows are sized to the viewport's width, which leaves nothing to scroll sideways.
  _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  _empty = new QLabel(this);
  _empty->setObjectName(QStringLiteral("emptyHistory"));
  _empty->setAlignment(Qt::AlignCenter);
  QFont font = _empty->font();
  font.setPointSizeF(font.pointSizeF() * 1.2);
  _empty->setFont(font);

  // The list and the empty state are see-through over the faint logo.
  auto* ground = new WatermarkArea(logoPath, Theme::color(Theme::Role::PageBackground), this);
  auto* groundLayout = new QVBoxLayout(ground);
  groundLayout->setContentsMargins(0, 0, 0, 0);
  _stack = new QStackedWidget(ground);
  // Both pages share the stack, so exactly one of them is visible; reload chooses which.
  _stack->addWidget(_empty);
  _stack->addWidget(_list);
  groundLayout->addWidget(_stack);
  layout->addWidget(ground, 1);

  connect(&_shell.context.language(), &AppLanguage::changed, this, &HistoryScreen::retranslate);
  // The model gets its language before reload hands it the entries.
  _model->setLanguage(_shell.context.language().language());
  retranslate();
  reload();
}

bool HistoryScreen::showsEmptyState() const { return _stack->currentWidget() == _empty; }

// Can be called again at any time: entries, skipped count and visible page are all replaced from
// the stored data.
void HistoryScreen::reload() {
  HistoryStorage::Loaded loaded = HistoryStorage::loadAllHistory(_shell.context.preferences());
  _skipped = loaded.skipped;
  _model->setEntries(std::move(loaded.entries));
  // The page depends on the row count alone and the note on the skipped count alone, so the empty
  // text and the note can appear together. The cast gives both branches of the conditional a
  // common type.
  _stack->setCurrentWidget(_model->rowCount() == 0 ? static_cast<QWidget*>(_empty) : _list);
  retranslate();
}

void HistoryScreen::clear() {
  // Removes the stored list itself, also entries that could not be read.
  HistoryStorage::clearHistory(_shell.context.preferences());
  // Reading back from the storage, rather than emptying the model by hand, also renews the skipped
  // count and the note.
  reload();
}

// Runs for a new language as well as after each load, since the note's text depends on both the
// language and the count.
void HistoryScreen::retranslate() {
  const Language language = _shell.context.language().language();
  _appBar->setTitle(AppText::history(language));
  _clear->setToolTip(AppText::clearHistory(language));
  _clear->setAccessibleName(AppText::clearHistory(language));
  _empty->setText(AppText::noHistory(language));
  _empty->setAccessibleName(_empty->text());
  _list->setAccessibleName(AppText::history(language));
  _model->setLanguage(language);
  // With nothing skipped the old text stays in the label, which is hidden just below.
  if (_skipped > 0) {
    _skippedNote->setText(AppText::unreadableCalculations(language, _skipped));
    _skippedNote->setAccessibleName(_skippedNote->text());
  }
  _skippedNote->setVisible(_skipped > 0);
}

}  // namespace zemlora
