#include <QApplication>

#include "host_entry.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  return terrawick::host::runHost(argc, argv, terrawick::host::dataFolderBesideProgram());
}
