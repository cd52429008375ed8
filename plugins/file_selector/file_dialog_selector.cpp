/*
 * Turns file-type groups into Qt name filters, shows the open dialog and suspends until it
 * finishes. The plugin object must outlive the dialog, since the chosen folder is written back to
 * it after the wait.
 */
#include "file_selector/file_dialog_selector.h"

#include <QFileDialog>
#include <QFileInfo>

#include <qcoro/qcorosignal.h>

namespace terrawick::plugins {

QStringList FileDialogSelector::nameFilters(const QList<FileTypeGroup>& groups) {
  QStringList filters;
  for (const FileTypeGroup& group : groups) {
    QStringList patterns;
    for (const QString& extension : group.extensions) patterns << QStringLiteral("*.") + extension;
    // Label "Plans" with pdf and png gives "Plans (*.pdf *.png)". A group without extensions adds
    // no filter.
    if (!patterns.isEmpty()) filters << QStringLiteral("%1 (%2)").arg(group.label, patterns.join(QLatin1Char(' ')));
  }
  return filters;
}

QCoro::Task<std::optional<QString>> FileDialogSelector::openFile(QList<FileTypeGroup> groups) {
  QWidget* parent = _view ? _view->window() : nullptr;
  QPointer<QFileDialog> dialog = new QFileDialog(parent, QStringLiteral("Open"), _lastFolder);
  dialog->setObjectName(QStringLiteral("terrawick_open_file_dialog"));
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  const QStringList filters = nameFilters(groups);
  if (!filters.isEmpty()) dialog->setNameFilters(filters);
  dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  dialog->open();
  const int answer = co_await qCoro(dialog.data(), &QDialog::finished);
  // The parent window owns the dialog, so it may have been deleted during the wait; that counts as
  // a cancel.
  if (!dialog) co_return std::nullopt;
  const QStringList chosen = dialog->selectedFiles();
  // Deleted later, not at once, because this code may be running inside the dialog's own finished
  // signal.
  dialog->deleteLater();
  if (answer != QDialog::Accepted || chosen.isEmpty() || chosen.first().isEmpty()) co_return std::nullopt;
  // Reached only after a real choice, so cancelling keeps the earlier folder.
  _lastFolder = QFileInfo(chosen.first()).absolutePath();
  co_return chosen.first();
}

}  // namespace terrawick::plugins
