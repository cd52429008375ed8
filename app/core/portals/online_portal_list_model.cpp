/*
 * Serves the provider's filtered portals as list rows from its own copy, which is replaced as a
 * whole at each change signal.
 */
#include "core/portals/online_portal_list_model.h"

#include "core/portals/online_portal_provider.h"

namespace zemlora {

OnlinePortalListModel::OnlinePortalListModel(OnlinePortalProvider& provider, QObject* parent)
    : QAbstractListModel(parent), _provider(provider) {
  connect(&_provider, &OnlinePortalProvider::changed, this, &OnlinePortalListModel::reload);
  // The signal reports only later changes, so portals the provider already holds are fetched here.
  reload();
}

int OnlinePortalListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is itself a row, and rows of a flat list have no children.
  return parent.isValid() ? 0 : static_cast<int>(_portals.size());
}

QVariant OnlinePortalListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= _portals.size()) return {};
  const OnlinePortalModel& portal = _portals.at(index.row());
  switch (role) {
    case Qt::DisplayRole: return portal.title;
    case Qt::AccessibleTextRole: return portal.title;
    case Qt::AccessibleDescriptionRole:
    case Qt::ToolTipRole:
    case SubtitleRole: return portal.subtitle;
    case IconGlyphRole: return portal.iconGlyph();
    case UrlRole: return portal.url;
    default: return {};
  }
}

void OnlinePortalListModel::reload() {
  // The copy must change between the begin and end calls, so that views drop their old indexes.
  beginResetModel();
  _portals = _provider.filteredPortals();
  endResetModel();
}

}  // namespace zemlora
