#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include "core/assistant/youtube_video_cache.h"

namespace zemlora::platform {
class HttpClient;
}

namespace zemlora {

// Finds a video's title through a public oEmbed service ("/embed?url=…" on its host), once per
// video and run: titles are kept in a cache shared by every card.
class VideoTitleLookup {
public:
  using Clock = std::function<QDateTime()>;
  static constexpr const char* kDefaultHost = "noembed.com";
  static constexpr qint64 kMaxAnswerBytes = 256 * 1024;

  VideoTitleLookup(platform::HttpClient& http, QString host, Clock clock = {});

  // The title, or none when the service has none or cannot be reached (nothing is retried then).
  QCoro::Task<std::optional<QString>> title(QString videoUrl);

private:
  platform::HttpClient& _http;
  QString _host;
  Clock _clock;
  YoutubeVideoCache _cache;
};

}  // namespace zemlora
