/*
 * Builds the card for one project: a large button with badge, name and last save, and beside it a
 * menu button. The card changes no project itself; the open button and the menu entries all end in
 * the actionChosen signal, and the receiver carries the action out. Texts, pin badge and menu
 * labels are read from the project in the constructor, so a later change to the project shows only
 * on a newly built card. After that only the name label is kept up to date, by the event filter
 * that fits it to its width.
 */
#include "ui/partition/batwara_project_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/partition/batwara_project_list_state.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/project_menu_button.h"
#include "ui/kit/theme.h"

namespace zemlora {

BatwaraProjectCard::BatwaraProjectCard(std::shared_ptr<BatwaraProject> project, QWidget* parent)
    : QFrame(parent), _project(std::move(project)) {
  setObjectName(QStringLiteral("projectCard"));
  setAttribute(Qt::WA_StyledBackground, true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 6, 6, 6);
  const QString edited = QStringLiteral("Last edited: ") + BatwaraProjectListState::formatDate(_project->updatedAt);

  // The card's body is one button, so a click, Enter, Space and screen readers all open it.
  _open = new QPushButton(this);
  _open->setObjectName(QStringLiteral("projectOpen"));
  _open->setFlat(true);
  _open->setCursor(Qt::PointingHandCursor);
  _open->setAccessibleName(_project->name);
  _open->setAccessibleDescription(edited + (_project->pinned ? QStringLiteral(", pinned") : QString()));
  EnterKeyPress::install(_open);
  auto* body = new QHBoxLayout(_open);
  body->setContentsMargins(8, 8, 8, 8);
  body->setSpacing(14);
  auto* badge = new QLabel(_open);
  badge->setFixedSize(52, 52);
  QPixmap folder(52, 52);
  // A new pixmap holds undefined pixels until it is filled.
  folder.fill(Qt::transparent);
  {
    // The block ends the painter before the pixmap is handed to the label.
    QPainter painter(&folder);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::color(Theme::Role::BrandTint));
    painter.drawRoundedRect(QRectF(2, 4, 44, 44), 10, 10);
    // The 28 px icon is centred in the 44 px square: 2 + 22 = 24 across equals 10 + 14, and 4 + 22
    // = 26 down equals 12 + 14.
    painter.drawPixmap(10, 12, Theme::icon(QStringLiteral("folder"), Theme::brand(), 28).pixmap(28, 28));
    if (_project->pinned) {
      painter.setBrush(Theme::brand());
      painter.drawEllipse(QRectF(32, 0, 20, 20));
      painter.drawPixmap(35, 3, Theme::icon(QStringLiteral("push_pin"), Qt::white, 14).pixmap(14, 14));
    }
  }
  badge->setPixmap(folder);
  body->addWidget(badge);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  // One line, cut with an ellipsis to the room there is (resizeEvent).
  auto* name = _name = new QLabel(_open);
  name->setObjectName(QStringLiteral("projectName"));
  name->setMinimumWidth(40);
  // The name's own width is ignored, so a long name can't widen the card, and shortening the text
  // doesn't change the width it was fitted to.
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  name->setText(_project->name);
  name->setToolTip(_project->name);
  name->installEventFilter(this);
  auto* when = new QLabel(edited, _open);
  when->setObjectName(QStringLiteral("projectEdited"));
  texts->addWidget(name);
  texts->addWidget(when);
  body->addLayout(texts, 1);
  // The labels cover most of the button; letting the mouse through makes clicks on them reach it.
  for (QLabel* label : {badge, name, when}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A push button takes its size hint from its own text and icon, not from a layout inside it. The
  // 52 px badge with its 8 px margins needs 68 px, which fits in 72.
  _open->setMinimumHeight(72);
  row->addWidget(_open, 1);
  connect(_open, &QPushButton::clicked, this, [this] { emit actionChosen(Action::Open); });

  _menu = new QMenu(this);
  _menu->setAccessibleName(QStringLiteral("Project actions"));
  const auto add = [this](const QString& icon, const QString& text, Action action) {
    QAction* item = _menu->addAction(Theme::icon(icon, Theme::nearBlack(), 20), text);
    connect(item, &QAction::triggered, this, [this, action] { emit actionChosen(action); });
    return item;
  };
  add(QStringLiteral("open_in_new"), QStringLiteral("Open"), Action::Open);
  add(QStringLiteral("edit"), QStringLiteral("Rename"), Action::Rename);
  add(_project->pinned ? QStringLiteral("push_pin") : QStringLiteral("keep"),
      _project->pinned ? QStringLiteral("Unpin") : QStringLiteral("Pin"), Action::TogglePin);
  _menu->addSeparator();
  // Added without the helper because the icon takes the danger colour.
  QAction* remove = _menu->addAction(Theme::icon(QStringLiteral("delete"), Theme::color(Theme::Role::Danger), 20),
                                     QStringLiteral("Delete"));
  connect(remove, &QAction::triggered, this, [this] { emit actionChosen(Action::Delete); });

  _menuButton = new ProjectMenuButton(_menu, _project->name, this);
  // The context-menu key or a right click on the card opens its menu too.
  _open->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(_open, &QWidget::customContextMenuRequested, this, [this] { _menuButton->showMenu(); });
  row->addWidget(_menuButton, 0, Qt::AlignVCenter);
}

// Shortening starts from the project's full name, not the text on show, so a wider label gets its
// letters back. Returning false lets the label handle the resize as well.
bool BatwaraProjectCard::eventFilter(QObject* watched, QEvent* event) {
  if (watched != _name || event->type() != QEvent::Resize) return QFrame::eventFilter(watched, event);
  const QString full = _project->name;
  const QString shown = _name->fontMetrics().elidedText(full, Qt::ElideRight, std::max(_name->width(), 40));
  if (_name->text() != shown) _name->setText(shown);
  return false;
}

}  // namespace zemlora
