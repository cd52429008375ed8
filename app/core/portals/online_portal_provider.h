#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "core/portals/online_portal_root_model.h"

namespace zemlora::platform {
class HttpClient;
class PreferenceStore;
class Settings;
}  // namespace zemlora::platform

namespace zemlora {

class OnlinePortalService;

// The shared state of the land-record portal directory, kept for the whole run. The directory is
// loaded once, the first time the portals screen asks; the search text outlives the screen.
class OnlinePortalProvider : public QObject {
  Q_OBJECT
public:
  OnlinePortalProvider(platform::PreferenceStore& preferences, platform::HttpClient& http,
                       const platform::Settings& settings, QObject* parent = nullptr);
  ~OnlinePortalProvider() override;

  const std::optional<OnlinePortalRootModel>& root() const { return _root; }
  bool isLoaded() const { return _loaded; }
  bool isLoading() const { return _loading; }
  QString searchText() const { return _searchText; }

  // Loads the directory once per run; later calls return at once. Also loaded when there is no
  // directory at all (an empty list). A newer directory cached by a slow refresh is shown when it
  // arrives.
  QCoro::Task<> init();
  void setSearch(const QString& text);
  QList<OnlinePortalModel> filteredPortals() const { return filter(_root, _searchText); }

  // The portals whose lower-cased title, subtitle or a keyword contains the lower-cased search text
  // (not trimmed), in directory order; all of them for an empty search.
  static QList<OnlinePortalModel> filter(const std::optional<OnlinePortalRootModel>& root, const QString& search);

signals:
  void changed();

private:
  std::unique_ptr<OnlinePortalService> _service;
  std::optional<OnlinePortalRootModel> _root;
  bool _loaded = false;
  bool _loading = false;
  QString _searchText;
};

}  // namespace zemlora
