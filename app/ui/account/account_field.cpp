/*
 * Stacks a caption, a line edit and an error line that is hidden while there is no error. The
 * error line and the red border are separate states: setError drives the first, setMarkedWrong the
 * second, so a field can show either without the other. Both borders are drawn by restyle from
 * _wrong.
 */
#include "ui/account/account_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/kit/theme.h"

namespace zemlora {

AccountField::AccountField(const QString& label, int maxLength, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  auto* caption = new QLabel(label, this);
  caption->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::color(Theme::Role::MutedText))));
  _edit = new QLineEdit(this);
  _edit->setMaxLength(maxLength);
  _edit->setAccessibleName(label);
  _edit->setMinimumHeight(40);
  // Ties the caption to the field for keyboard and accessibility use. With a buddy set, an
  // ampersand in the label would mark a shortcut key.
  caption->setBuddy(_edit);
  layout->addWidget(caption);
  layout->addWidget(_edit);

  _errorLine = new QWidget(this);
  auto* errorLayout = new QHBoxLayout(_errorLine);
  errorLayout->setContentsMargins(4, 0, 0, 0);
  errorLayout->setSpacing(4);
  auto* icon = new QLabel(_errorLine);
  icon->setPixmap(Theme::icon(QStringLiteral("error"), Theme::color(Theme::Role::Error), 16).pixmap(16, 16));
  _errorText = new QLabel(_errorLine);
  // Shows messages literally; by default a label would render text that looks like HTML.
  _errorText->setTextFormat(Qt::PlainText);
  _errorText->setWordWrap(true);
  _errorText->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::color(Theme::Role::Error))));
  errorLayout->addWidget(icon);
  errorLayout->addWidget(_errorText, 1);
  layout->addWidget(_errorLine);
  _errorLine->hide();
  restyle();
}

// No value hides the line. An empty string is still a value and shows the icon without text.
void AccountField::setError(const std::optional<QString>& error) {
  _error = error;
  _errorText->setText(error.value_or(QString()));
  _errorText->setAccessibleName(error.value_or(QString()));
  _errorLine->setVisible(error.has_value());
}

void AccountField::setMarkedWrong(bool wrong) {
  // Callers may repeat the same state on every keystroke, and this avoids parsing the style sheet
  // again each time.
  if (_wrong == wrong) return;
  _wrong = wrong;
  restyle();
}

// While marked wrong, the focused border is red too, so focusing the field does not hide the mark.
void AccountField::restyle() {
  const QString border = Theme::css(Theme::color(_wrong ? Theme::Role::Error : Theme::Role::FieldBorder));
  const QString focus = Theme::css(_wrong ? Theme::color(Theme::Role::Error) : Theme::brand());
  _edit->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 10px; "
                                      "padding: 6px 10px; } QLineEdit:focus { border: 2px solid %3; }")
                           .arg(Theme::css(Theme::color(Theme::Role::SectionBackground)), border, focus));
}

}  // namespace zemlora
