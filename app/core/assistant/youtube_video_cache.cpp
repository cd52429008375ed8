/*
 * Keeps titles in a hash with an expiry that is checked only at lookup and moved forward by each
 * hit; set replaces an existing entry.
 */
#include "core/assistant/youtube_video_cache.h"

namespace zemlora {

std::optional<QString> YoutubeVideoCache::get(const QString& url, const QDateTime& now) {
  const auto it = _items.find(url);
  if (it == _items.end()) return std::nullopt;
  if (now > it->expiresAt) {
    _items.erase(it);
    return std::nullopt;
  }
  it->expiresAt = now.addSecs(kLifetimeSeconds);
  return it->title;
}

void YoutubeVideoCache::set(const QString& url, const QString& title, const QDateTime& now) {
  _items.insert(url, Item{title, now.addSecs(kLifetimeSeconds)});
}

}  // namespace zemlora
