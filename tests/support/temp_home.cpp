/*
 * Points the three environment variables at the temporary folder for the object's lifetime; the
 * initializer list saves the old values before the body overwrites them, for the destructor.
 */
#include "temp_home.h"

#include <QStandardPaths>

namespace zemlora::test {

TempHome::TempHome()
    : _oldHome(qgetenv("HOME")), _oldData(qgetenv("XDG_DATA_HOME")), _oldConfig(qgetenv("XDG_CONFIG_HOME")) {
  qputenv("HOME", _dir.path().toUtf8());
  qputenv("XDG_DATA_HOME", (_dir.path() + "/.local/share").toUtf8());
  qputenv("XDG_CONFIG_HOME", (_dir.path() + "/.config").toUtf8());
}

TempHome::~TempHome() {
  qputenv("HOME", _oldHome);
  qputenv("XDG_DATA_HOME", _oldData);
  qputenv("XDG_CONFIG_HOME", _oldConfig);
}

}  // namespace zemlora::test
