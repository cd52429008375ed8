#include <QApplication>

#include "host_entry.h"

int main(int argc, char** argv) {
  // The web-view plugin's QtWebEngine shares OpenGL contexts with the window, and can only ask for that
  // before the application exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  return terrawick::host::runHost(argc, argv, terrawick::host::dataFolderBesideProgram());
}
