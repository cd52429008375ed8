/*
 * Asks for a file name and lets it out only once it passes the name check. Enter in the field and
 * the second button both lead to submit(), which either shows the problem under the field or emits
 * accepted with the trimmed name. Cancel emits cancelled without looking at the text. The widget
 * does not close itself in either case; that is left to whoever receives the signals.
 */
#include "ui/reports/report_file_name_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/reports/advance_report_file.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/theme.h"

namespace zemlora {

// The share flag changes only the wording of the title and the submit button; it is not stored,
// and both forms emit the same signals.
ReportFileNameDialog::ReportFileNameDialog(bool share, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("exportPdfDialog"));
  setMinimumWidth(340);
  setMaximumWidth(500);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 22, 16, 14);
  layout->setSpacing(10);
  auto* title = new QLabel(share ? QStringLiteral("Share File") : QStringLiteral("Save File"), this);
  title->setObjectName(QStringLiteral("dialogTitle"));
  title->setAccessibleName(title->text());
  layout->addWidget(title);
  _field = new QLineEdit(this);
  _field->setObjectName(QStringLiteral("fileNameField"));
  _field->setPlaceholderText(QStringLiteral("Enter file name"));
  _field->setAccessibleName(QStringLiteral("File name"));
  connect(_field, &QLineEdit::returnPressed, this, &ReportFileNameDialog::submit);
  // textEdited fires for the user's typing, not for setText. The first edit that leaves something
  // other than blanks hides the old message, but the new text is not checked until the next
  // submit. _problemLine is created further down, which works because no edit can arrive during
  // construction.
  connect(_field, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!text.trimmed().isEmpty()) _problemLine->hide();
  });
  layout->addWidget(_field);
  _problemLine = new QWidget(this);
  auto* line = new QHBoxLayout(_problemLine);
  line->setContentsMargins(0, 0, 0, 0);
  auto* icon = new QLabel(_problemLine);
  icon->setPixmap(Theme::icon(QStringLiteral("error"), Theme::color(Theme::Role::Error), 18).pixmap(18, 18));
  _problem = new QLabel(_problemLine);
  _problem->setObjectName(QStringLiteral("fileNameProblem"));
  _problem->setWordWrap(true);
  line->addWidget(icon, 0, Qt::AlignTop);
  line->addWidget(_problem, 1);
  // An explicit hide keeps the line out of sight when the dialog itself is shown, as Qt then shows
  // only children that were not hidden this way.
  _problemLine->hide();
  layout->addWidget(_problemLine);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  _cancel = new QPushButton(QStringLiteral("Cancel"), this);
  _submit = new QPushButton(share ? QStringLiteral("Share") : QStringLiteral("Save"), this);
  for (QPushButton* button : {_cancel, _submit}) {
    button->setObjectName(QStringLiteral("nextButton"));
    button->setAccessibleName(button->text());
    button->setCursor(Qt::PointingHandCursor);
    EnterKeyPress::install(button);
    buttons->addWidget(button);
  }
  connect(_cancel, &QPushButton::clicked, this, &ReportFileNameDialog::cancelled);
  connect(_submit, &QPushButton::clicked, this, &ReportFileNameDialog::submit);
  layout->addLayout(buttons);
}

void ReportFileNameDialog::focusField() { _field->setFocus(); }

void ReportFileNameDialog::submit() {
  // An empty result means the name is acceptable. Otherwise the message goes to the label and its
  // accessible name, and focus returns to the field so the user can correct the name at once.
  if (const QString problem = AdvanceReportFile::nameProblem(_field->text()); !problem.isEmpty()) {
    _problem->setText(problem);
    _problem->setAccessibleName(problem);
    _problemLine->show();
    _field->setFocus();
    return;
  }
  emit accepted(_field->text().trimmed());
}

}  // namespace zemlora
