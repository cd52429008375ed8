#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "core/assistant/chat_message.h"

namespace zemlora::platform {
class HttpClient;
}

namespace zemlora {

class AppConfig;

// What the assistant answered: the text to type into the chat and, when one came with it, the
// address of a video.
struct AminAnswer {
  QString answer;
  std::optional<QString> videoUrl;
  friend bool operator==(const AminAnswer&, const AminAnswer&) = default;
};

// Asks the backend's "/ask". Never fails: a refusal, a server error or no answer at all becomes an
// answer text, so the chat always gets a reply.
class VirtualAminAIService {
public:
  static constexpr const char* kServerError = "⚠️ Server error. Thoda baad try karein.";
  static constexpr const char* kTooManyQuestions = "⏳ Abhi bahut saare sawal aa gaye hain. Thodi der baad try karein.";
  static constexpr const char* kNoConnection = "❌ Internet ya server issue.";
  // The tier this program asks in; the backend decides what it means.
  static constexpr const char* kDesktopTier = "desktop";
  static constexpr qint64 kMaxAnswerBytes = 1024 * 1024;
  static constexpr int kHistoryLines = 4;

  VirtualAminAIService(platform::HttpClient& http, const AppConfig& config);

  QCoro::Task<AminAnswer> ask(QString question, nlohmann::ordered_json history, bool premium = true,
                              QString tier = QString::fromLatin1(kDesktopTier)) const;

  // The last lines of a chat (at most kHistoryLines, oldest first) as {"role", "content"} maps; a
  // video line is an assistant line without content.
  static nlohmann::ordered_json historyOf(const QList<ChatMessage>& messages);

private:
  platform::HttpClient& _http;
  const AppConfig& _config;
};

}  // namespace zemlora
