// Feeds arbitrary bytes to every reader of a configuration host's answer: the bounded JSON parse,
// the land-unit tables with their usability check, the promo slides, the portal directory with its
// search and browser addresses, and a slide picture's header.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <QByteArray>

#include "core/location_units/location_units_error.h"
#include "core/location_units/location_units_root.h"
#include "core/portals/online_portal_root_model.h"
#include "core/promo/picture_size.h"
#include "core/promo/promo_slide.h"
#include "platform/parse_json_bounded.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Json = nlohmann::ordered_json;
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  (void)zemlora::PictureSize::read(bytes);

  Json document = zemlora::platform::parseJsonBounded<Json>(std::string_view(reinterpret_cast<const char*>(data), size));
  if (document.is_discarded()) return 0;
  // Whatever parsed must survive what the program does with it: copy, compare, write back.
  const Json copy = document;
  if (copy != document) __builtin_trap();
  try {
    (void)document.dump();
  } catch (const nlohmann::json::exception&) {
    // Text that is not UTF-8 cannot be written back; the cache refuses it.
  }
  try {
    zemlora::LocationUnitsRoot root = zemlora::LocationUnitsRoot::fromJson(document);
    root.checkUsable();
    (void)root.usableCountry(std::nullopt);
    (void)root.toJson().dump();
  } catch (const zemlora::LocationUnitsError&) {
  } catch (const nlohmann::json::exception&) {
  }
  try {
    const zemlora::OnlinePortalRootModel portals = zemlora::OnlinePortalRootModel::fromJson(document);
    for (const zemlora::OnlinePortalModel& portal : portals.portals) {
      (void)portal.browserUrl();
      (void)portal.matches(QStringLiteral("bhu"));
    }
  } catch (const zemlora::PortalDocumentError&) {
  }
  const Json* slides = document.is_object() && document.contains("slides") ? &document["slides"] : &document;
  if (slides->is_array())
    for (const Json& item : *slides) {
      try {
        (void)zemlora::PromoSlide::fromJson(item).launchUrl();
      } catch (const zemlora::PromoSlideError&) {
      }
    }
  return 0;
}
