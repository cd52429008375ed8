/*
 * Builds a title bar as one horizontal row: the back arrow or a small gap, leading widgets and
 * logo, the title, then the actions. The title takes the spare width, which pushes the actions to
 * the right, and its place in the layout is where leading widgets and the logo are inserted. The
 * arrow and the keyboard shortcuts end in the same backRequested() signal.
 */
#include "ui/kit/app_bar.h"

#include <QHBoxLayout>
#include <QShortcut>

#include "ui/kit/theme.h"

namespace zemlora {

namespace {

QToolButton* iconButton(const QString& iconName, const QString& accessibleName, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setIcon(Theme::icon(iconName, Qt::white, 24));
  button->setIconSize(QSize(24, 24));
  button->setAutoRaise(true);
  button->setAccessibleName(accessibleName);
  button->setToolTip(accessibleName);
  button->setCursor(Qt::PointingHandCursor);
  button->setFixedSize(40, 40);
  return button;
}

}  // namespace

AppBar::AppBar(const QString& title, bool showBack, QWidget* parent) : QWidget(parent) {
  // Lets a style sheet paint the background of this QWidget subclass.
  setAttribute(Qt::WA_StyledBackground, true);
  setObjectName(QStringLiteral("appBar"));
  setFixedHeight(56);
  _layout = new QHBoxLayout(this);
  _layout->setContentsMargins(8, 0, 8, 0);
  if (showBack) {
    _back = iconButton(QStringLiteral("arrow_back"), tr("Back"), this);
    connect(_back, &QToolButton::clicked, this, &AppBar::backRequested);
    _layout->addWidget(_back);
    // Escape and Alt+Left go back too, while the focus is anywhere on this bar's screen (not in a
    // sheet or dialog laid over it).
    if (parent)
      for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left),
                                       QKeySequence(Qt::Key_Back)}) {
        // Owned by the parent, not the bar, since the shortcut's scope is its owner and that
        // widget's children.
        auto* shortcut = new QShortcut(keys, parent, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &AppBar::backRequested);
      }
  } else {
    _layout->addSpacing(8);
  }
  _title = new QLabel(title, this);
  QFont font = _title->font();
  font.setPointSizeF(font.pointSizeF() * 1.45);
  font.setWeight(QFont::DemiBold);
  _title->setFont(font);
  _title->setAccessibleName(title);
  _layout->addWidget(_title, 1);
}

void AppBar::setTitle(const QString& title) {
  _title->setText(title);
  _title->setAccessibleName(title);
}

void AppBar::addLeading(QWidget* widget) {
  widget->setParent(this);
  // Each widget goes directly before the title, so adding A and then B gives A, B, title.
  _layout->insertWidget(_layout->indexOf(_title), widget);
}

QLabel* AppBar::addLogo(const QString& logoPath) {
  if (!_logo) {
    _logo = new QLabel(this);
    _logo->setObjectName(QStringLiteral("appBarLogo"));
    _logo->setAccessibleName(QStringLiteral("Zemlora"));
    _layout->insertWidget(_layout->indexOf(_title), _logo);
    // The title's index is looked up again because inserting the logo moved it by one; the gap
    // thus falls between the two.
    _layout->insertSpacing(_layout->indexOf(_title), 8);
  }
  // On the brand-coloured bar the green logo needs its white disc to be seen.
  _logo->setPixmap(Theme::logoBadge(logoPath, 38));
  return _logo;
}

QToolButton* AppBar::addAction(const QString& iconName, const QString& accessibleName) {
  auto* button = iconButton(iconName, accessibleName, this);
  _layout->addWidget(button);
  return button;
}

}  // namespace zemlora
