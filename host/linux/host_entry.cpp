/*
 * Starts the Qt host and runs its event loop. The application object must exist before either
 * function is called, since the program's folder and the loop both depend on it.
 */
#include "host_entry.h"

#include <memory>

#include <QApplication>
#include <QDir>

#include "engine_host_window.h"

namespace terrawick::host {

std::string dataFolderBesideProgram() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data")).toStdString();
}

int runHost(int argc, char** argv, const std::string& dataFolder) {
  EngineProject project = EngineProject::forDataFolder(dataFolder);
  // The program's name is not an argument of the application.
  for (int i = 1; i < argc; ++i) project.entrypointArguments.emplace_back(argv[i]);

  auto window = std::make_unique<EngineHostWindow>(std::move(project));
  if (!window->openWindow(QStringLiteral("terrawick"), QPoint(10, 10), QSize(1280, 720))) return 1;
  // Set only after a successful opening, so a failed start leaves through the return above.
  window->setExitOnClose(true);
  const int code = QApplication::exec();
  window.reset();
  return code;
}

}  // namespace terrawick::host
