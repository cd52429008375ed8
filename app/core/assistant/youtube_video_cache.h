#pragma once

#include <optional>

#include <QDateTime>
#include <QHash>
#include <QString>

namespace zemlora {

// Video titles found during the run, by video address; kept in memory only. An entry not used for
// seven days is dropped at its next lookup; each use renews it.
class YoutubeVideoCache {
public:
  static constexpr qint64 kLifetimeSeconds = 604800;

  std::optional<QString> get(const QString& url, const QDateTime& now);
  void set(const QString& url, const QString& title, const QDateTime& now);

private:
  struct Item {
    QString title;
    QDateTime expiresAt;
  };
  QHash<QString, Item> _items;
};

}  // namespace zemlora
