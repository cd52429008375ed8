/*
 * Gives the application one set of assistant objects, hung on the application context. The first
 * request builds the store over the chat box and the service over the context's HTTP client and
 * configuration, then the chat state that refers to both. Fetched pictures are kept here in a
 * bounded map, with a separate list for their order.
 */
#include "core/assistant/assistant_services.h"

#include "core/app/app_context.h"
#include "core/assistant/amin_chat_state.h"
#include "core/assistant/chat_store.h"
#include "core/assistant/video_title_lookup.h"
#include "core/assistant/virtual_amin_ai_service.h"
#include "quarn/quarn_impl.h"

namespace zemlora {

AssistantServices& AssistantServices::of(AppContext& context) {
  if (auto* existing = context.findChild<AssistantServices*>(QString(), Qt::FindDirectChildrenOnly)) return *existing;
  auto* services = new AssistantServices(context);
  // As the context's child, the object is found by the search above on the next call.
  services->setParent(&context);
  return *services;
}

AssistantServices::AssistantServices(AppContext& context)
    : _store(std::make_unique<ChatStore>(
          context.boxStore().box<quarn::ValueMap>(QString::fromLatin1(ChatStore::kBoxName)))),
      _service(std::make_unique<VirtualAminAIService>(context.http(), context.appConfig())) {
  const platform::Settings& settings = context.settings();
  _thumbnailHost = settings.text("videoThumbnailHost", QString::fromLatin1(AminChatState::kDefaultThumbnailHost));
  _titles = std::make_unique<VideoTitleLookup>(
      context.http(), settings.text("videoTitleHost", QString::fromLatin1(VideoTitleLookup::kDefaultHost)));
  const QString trending = settings.text("trendingQuestionsUrl");
  _trendingAddress =
      trending.isEmpty() ? settings.configDocumentUrl(QString::fromLatin1(kTrendingDocument)) : QUrl(trending);
  // Built last, since it takes the store, the service and the thumbnail host set above.
  _chat = new AminChatState(*_store, *_service, _thumbnailHost, {}, this);
}

// The chat state goes first (it is a child): it refers to the store and the service.
AssistantServices::~AssistantServices() { delete _chat; }

void AssistantServices::keepThumbnail(const QString& url, const QByteArray& picture) {
  if (picture.isEmpty()) return;
  // A repeated address keeps its old place in the queue: storing it again replaces the picture but
  // does not make it newer.
  if (!_thumbnails.contains(url)) _thumbnailOrder.append(url);
  _thumbnails.insert(url, picture);
  while (_thumbnailOrder.size() > kThumbnailsKept) _thumbnails.remove(_thumbnailOrder.takeFirst());
}

}  // namespace zemlora
