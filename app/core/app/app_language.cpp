#include "core/app/app_language.h"

#include <QTimer>

#include "platform/preference_store.h"

namespace zemlora {

AppLanguage::AppLanguage(platform::PreferenceStore& preferences, QObject* parent)
    : QObject(parent), _preferences(preferences) {
  // The stored flag arrives after the first frame, as with any asynchronous read.
  QTimer::singleShot(0, this, &AppLanguage::_loadLanguage);
}

void AppLanguage::_loadLanguage() {
  _isHindi = _preferences.getBool(kStoreKey).value_or(false);
  emit changed();
}

void AppLanguage::toggleLanguage() {
  _isHindi = !_isHindi;
  emit changed();
  // A failed write is not reported: the switch holds for this run.
  _preferences.setBool(kStoreKey, _isHindi);
}

}  // namespace zemlora
