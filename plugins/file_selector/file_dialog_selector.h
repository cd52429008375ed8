#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "terrawick/plugins/file_selector.h"

namespace terrawick::plugins {

// Qt's open-file dialog, modal to the host's window, one name filter per file-type group. It is
// opened without a nested event loop and awaited, so the program keeps painting behind it; it opens in
// the folder of the last file chosen.
class FileDialogSelector final : public FileSelector {
public:
  explicit FileDialogSelector(QWidget* view) : _view(view) {}

  QCoro::Task<std::optional<QString>> openFile(QList<FileTypeGroup> groups) override;

  // "label (*.a *.b)" for each group.
  static QStringList nameFilters(const QList<FileTypeGroup>& groups);

private:
  QPointer<QWidget> _view;
  QString _lastFolder;
};

}  // namespace terrawick::plugins
