#pragma once

#include <QObject>

#include "core/app/language.h"

namespace zemlora::platform {
class PreferenceStore;
}

namespace zemlora {

// The English/Hindi switch shared by every bilingual view. English until the stored flag has been
// read; each toggle shows at once and is stored right after.
class AppLanguage : public QObject {
  Q_OBJECT
public:
  static constexpr const char* kStoreKey = "isHindi";

  explicit AppLanguage(platform::PreferenceStore& preferences, QObject* parent = nullptr);

  bool isHindi() const { return _isHindi; }
  Language language() const { return _isHindi ? Language::Hindi : Language::English; }
  void toggleLanguage();

signals:
  void changed();

private:
  void _loadLanguage();

  platform::PreferenceStore& _preferences;
  bool _isHindi = false;
};

}  // namespace zemlora
