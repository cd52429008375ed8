#pragma once

#include <QAbstractListModel>
#include <QList>

#include "core/portals/online_portal_model.h"

namespace zemlora {

class OnlinePortalProvider;

// The portals the provider's search lets through, one row each, for the portals screen's list.
class OnlinePortalListModel : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role {
    SubtitleRole = Qt::UserRole + 1,
    IconGlyphRole,
    UrlRole,
  };

  explicit OnlinePortalListModel(OnlinePortalProvider& provider, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  const OnlinePortalModel& portal(int row) const { return _portals.at(row); }

private:
  void reload();

  OnlinePortalProvider& _provider;
  QList<OnlinePortalModel> _portals;
};

}  // namespace zemlora
