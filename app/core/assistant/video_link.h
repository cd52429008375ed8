#pragma once

#include <optional>

#include <QString>
#include <QUrl>

namespace zemlora {

// What the assistant reads from a video address that came with an answer.
class VideoLink {
public:
  // The "v" parameter of the address, else the text after its last "/".
  static QString idOf(const QString& videoUrl);
  // "https://<host>/vi/<id>/hqdefault.jpg"; the id stays one path segment.
  static QString thumbnailFor(const QString& videoUrl, const QString& host);
  // The address to hand to the browser: only http and https addresses with a host.
  static std::optional<QUrl> browserUrl(const QString& videoUrl);
};

}  // namespace zemlora
