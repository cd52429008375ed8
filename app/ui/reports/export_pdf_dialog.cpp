/*
 * Asks for a file name and hands it on only when ReportFileName::problem() returns an empty
 * string. Enter in the field and a click on the button both run next(), which either shows the
 * problem below the field or emits accepted(). Closing the dialog is left to the receiver of that
 * signal.
 */
#include "ui/reports/export_pdf_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/reports/report_file_name.h"

namespace zemlora {

ExportPdfDialog::ExportPdfDialog(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("exportPdfDialog"));
  setMinimumWidth(340);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 22, 16, 14);
  layout->setSpacing(10);
  auto* title = new QLabel(QStringLiteral("Export PDF"), this);
  title->setObjectName(QStringLiteral("dialogTitle"));
  layout->addWidget(title);
  auto* label = new QLabel(QStringLiteral("File name"), this);
  label->setObjectName(QStringLiteral("fileNameLabel"));
  layout->addWidget(label);
  _field = new QLineEdit(QStringLiteral("Land_Report"), this);
  _field->setObjectName(QStringLiteral("fileNameField"));
  _field->setAccessibleName(QStringLiteral("File name"));
  label->setBuddy(_field);
  connect(_field, &QLineEdit::returnPressed, this, &ExportPdfDialog::next);
  // textEdited comes from the user's typing and not from setText(), so a complaint disappears as
  // soon as the name is being corrected.
  connect(_field, &QLineEdit::textEdited, this, [this] { _problem->hide(); });
  layout->addWidget(_field);
  _problem = new QLabel(this);
  _problem->setObjectName(QStringLiteral("fileNameProblem"));
  _problem->setWordWrap(true);
  _problem->hide();
  layout->addWidget(_problem);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  _next = new QPushButton(QStringLiteral("Next"), this);
  _next->setObjectName(QStringLiteral("nextButton"));
  _next->setAccessibleName(_next->text());
  _next->setCursor(Qt::PointingHandCursor);
  connect(_next, &QPushButton::clicked, this, &ExportPdfDialog::next);
  buttons->addWidget(_next);
  layout->addLayout(buttons);
}

void ExportPdfDialog::focusField() {
  _field->setFocus();
  // With the prefilled name selected, typing replaces it.
  _field->selectAll();
}

void ExportPdfDialog::next() {
  const QString name = _field->text();
  // An empty string means the name is acceptable. Otherwise the focus returns to the field, since
  // the click may have moved it to the button.
  if (const QString problem = ReportFileName::problem(name); !problem.isEmpty()) {
    _problem->setText(problem);
    _problem->setAccessibleName(problem);
    _problem->show();
    _field->setFocus();
    return;
  }
  emit accepted(name);
}

}  // namespace zemlora
