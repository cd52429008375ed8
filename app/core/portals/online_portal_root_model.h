#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include "core/portals/online_portal_model.h"

namespace zemlora {

// The portal directory: the portals in the document's order.
struct OnlinePortalRootModel {
  // A directory longer than this is a bad document: the list is for people to scroll.
  static constexpr std::size_t kMaxPortals = 1000;

  QString version;
  QList<OnlinePortalModel> portals;

  // Fails with PortalDocumentError unless "version" and theme's "card_color" are texts and
  // "portals" is a list (of at most kMaxPortals) of portals that read.
  static OnlinePortalRootModel fromJson(const nlohmann::ordered_json& json);
};

}  // namespace zemlora
