#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "terrawick/plugins/plugin.h"

namespace terrawick::plugins {

struct FileTypeGroup {
  QString label;
  QStringList extensions;  // without the dot
};

class FileSelector : public Plugin {
public:
  static constexpr const char* kRegistrarName = "terrawick.file_selector";
  const char* registrarName() const override { return kRegistrarName; }

  // The chosen file's path, or none when the user cancelled.
  virtual QCoro::Task<std::optional<QString>> openFile(QList<FileTypeGroup> groups) = 0;
};

}  // namespace terrawick::plugins
