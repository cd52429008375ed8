/*
 * Turns parsed JSON into the directory model, checking the wrapper's fields first and then each
 * portal through OnlinePortalModel::fromJson. An exception on the way leaves no partial directory
 * behind.
 */
#include "core/portals/online_portal_root_model.h"

namespace zemlora {

using Json = nlohmann::ordered_json;

OnlinePortalRootModel OnlinePortalRootModel::fromJson(const Json& json) {
  if (!json.is_object()) throw PortalDocumentError("The portal directory must be an object.");
  const auto version = json.find("version");
  if (version == json.end() || !version->is_string())
    throw PortalDocumentError("The portal directory's \"version\" must be a text.");
  // Required by the document's form, though the list does not use it.
  const auto theme = json.find("theme");
  // contains() comes before the lookup because operator[] on a const JSON object requires the key
  // to exist.
  if (theme == json.end() || !theme->is_object() || !theme->contains("card_color") ||
      !(*theme)["card_color"].is_string())
    throw PortalDocumentError("The portal directory's theme needs a \"card_color\" text.");
  const auto portals = json.find("portals");
  if (portals == json.end() || !portals->is_array())
    throw PortalDocumentError("The portal directory's \"portals\" must be a list.");
  // The bound comes before the reserve and the loop, so an overlong list costs no model work;
  // exactly 1000 portals still pass.
  if (portals->size() > kMaxPortals) throw PortalDocumentError("The portal directory is too long.");
  OnlinePortalRootModel root;
  root.version = QString::fromStdString(version->get<std::string>());
  root.portals.reserve(static_cast<qsizetype>(portals->size()));
  for (const Json& portal : *portals) root.portals.append(OnlinePortalModel::fromJson(portal));
  return root;
}

}  // namespace zemlora
