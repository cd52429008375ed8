/*
 * Picks a video's id out of its address, builds the thumbnail address from it, and decides which
 * addresses may be opened in a browser.
 */
#include "core/assistant/video_link.h"

#include <QUrlQuery>

namespace zemlora {

QString VideoLink::idOf(const QString& videoUrl) {
  const QString id = QUrlQuery(QUrl(videoUrl)).queryItemValue(QStringLiteral("v"), QUrl::FullyDecoded);
  // An address ending in "/embed/abc" gives "abc". Without any slash lastIndexOf returns -1, so
  // the whole text is taken.
  return id.isEmpty() ? videoUrl.mid(videoUrl.lastIndexOf(QLatin1Char('/')) + 1) : id;
}

QString VideoLink::thumbnailFor(const QString& videoUrl, const QString& host) {
  // The id comes from outside: it stays one path segment.
  return QStringLiteral("https://%1/vi/%2/hqdefault.jpg")
      .arg(host, QString::fromLatin1(QUrl::toPercentEncoding(idOf(videoUrl))));
}

std::optional<QUrl> VideoLink::browserUrl(const QString& videoUrl) {
  // Strict parsing rejects malformed addresses that the default mode would try to repair.
  const QUrl url(videoUrl.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return std::nullopt;
  return url;
}

}  // namespace zemlora
