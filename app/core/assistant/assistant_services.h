#pragma once

#include <memory>

#include <QHash>
#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace zemlora {

class AppContext;
class AminChatState;
class ChatStore;
class VideoTitleLookup;
class VirtualAminAIService;

// What the assistant keeps for the whole run: the chat store over the box "virtual_amin_chats", the
// open chat (so an answer still lands in its chat after the screen has closed), the video title
// lookup with its cache, the thumbnails fetched so far, and the hosts the settings name.
class AssistantServices : public QObject {
  Q_OBJECT
public:
  // Where the trending questions are when the settings name no address: a document of the
  // configuration host.
  static constexpr const char* kTrendingDocument = "trending_questions.json";
  static constexpr int kThumbnailsKept = 64;

  // The one of `context`, created on first use and kept until the context goes. The chat box must
  // be open (start-up opens it).
  static AssistantServices& of(AppContext& context);

  ChatStore& store() const { return *_store; }
  AminChatState& chat() const { return *_chat; }
  VideoTitleLookup& titles() const { return *_titles; }
  const VirtualAminAIService& service() const { return *_service; }
  QUrl trendingAddress() const { return _trendingAddress; }
  QString thumbnailHost() const { return _thumbnailHost; }

  // Thumbnail pictures already fetched (their bytes), by address; the oldest go first beyond
  // kThumbnailsKept.
  QByteArray thumbnail(const QString& url) const { return _thumbnails.value(url); }
  void keepThumbnail(const QString& url, const QByteArray& picture);

private:
  explicit AssistantServices(AppContext& context);
  ~AssistantServices() override;

  std::unique_ptr<ChatStore> _store;
  std::unique_ptr<VirtualAminAIService> _service;
  std::unique_ptr<VideoTitleLookup> _titles;
  QUrl _trendingAddress;
  QString _thumbnailHost;
  AminChatState* _chat;
  QHash<QString, QByteArray> _thumbnails;
  QStringList _thumbnailOrder;
};

}  // namespace zemlora
