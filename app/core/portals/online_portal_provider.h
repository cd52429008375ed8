#pragma once

#include <QObject>
#include <QString>

namespace zemlora {

// The shared state of the land-record portal directory. Nothing is loaded until the portals screen
// asks for it; that screen and the loading arrive with the online services.
class OnlinePortalProvider : public QObject {
  Q_OBJECT
public:
  explicit OnlinePortalProvider(QObject* parent = nullptr) : QObject(parent) {}

  bool isLoaded() const { return _loaded; }
  QString searchText() const { return _searchText; }

signals:
  void changed();

private:
  bool _loaded = false;
  QString _searchText;
};

}  // namespace zemlora
