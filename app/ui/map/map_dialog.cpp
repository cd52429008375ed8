/*
 * Builds a titled column with an empty body and button row that subclasses fill, and ties the
 * widget to the overlay entry showing it. Closing goes through that entry, whose closed signal
 * then comes back as the dialog's own.
 */
#include "ui/map/map_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/kit/enter_key_press.h"
#include "ui/kit/theme.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {

MapDialog::MapDialog(const QString& title, QWidget* parent) : QWidget(parent) {
  setMinimumWidth(340);
  setMaximumWidth(720);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(12);
  _title = new QLabel(title, this);
  _title->setObjectName(QStringLiteral("mapDialogTitle"));
  _title->setAccessibleName(title);
  QFont font = _title->font();
  font.setPixelSize(18);
  font.setWeight(QFont::Bold);
  _title->setFont(font);
  _title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::brand())));
  column->addWidget(_title);
  _body = new QVBoxLayout;
  _body->setSpacing(10);
  column->addLayout(_body);
  _buttons = new QHBoxLayout;
  _buttons->setSpacing(12);
  column->addLayout(_buttons);
  // The shortcut works only while the focus is on the dialog or one of its children.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, &MapDialog::close);
}

OverlayEntry* MapDialog::showOn(OverlayHost& overlays, bool dismissOnOutsideTap) {
  _entry = overlays.showDialog(this, dismissOnOutsideTap);
  // The entry is forgotten before closed is passed on, so listeners already see isOpen() as false.
  connect(_entry, &OverlayEntry::closed, this, [this] {
    _entry = nullptr;
    emit closed();
  });
  return _entry;
}

// Does nothing before the dialog is shown or once its entry has closed.
void MapDialog::close() {
  if (_entry) _entry->close();
}

QPushButton* MapDialog::addButton(const QString& text, Look look) {
  auto* button = new QPushButton(text, this);
  button->setAccessibleName(text);
  // The object name is all that sets the looks apart here.
  button->setObjectName(look == Look::Filled   ? QStringLiteral("updateNow")
                        : look == Look::Danger ? QStringLiteral("dialogDanger")
                                               : QStringLiteral("updateLater"));
  EnterKeyPress::install(button);
  _buttons->addWidget(button, 1);
  return button;
}

}  // namespace zemlora
