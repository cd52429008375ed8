/*
 * Turns one chat question into a JSON POST and maps the reply, or the lack of one, to an
 * AminAnswer. The caller builds the history with historyOf first and hands it to ask, which moves
 * it into the request body. In ask the checks run in order: address, transport, status, encoding,
 * JSON shape. The first one that fails ends the coroutine with a fixed text and no video.
 */
#include "core/assistant/virtual_amin_ai_service.h"

#include <QStringDecoder>
#include <QUrl>

#include "core/app/app_config.h"
#include "platform/http_client.h"
#include "platform/parse_json_bounded.h"

namespace zemlora {

using Json = nlohmann::ordered_json;

VirtualAminAIService::VirtualAminAIService(platform::HttpClient& http, const AppConfig& config)
    : _http(http), _config(config) {}

Json VirtualAminAIService::historyOf(const QList<ChatMessage>& messages) {
  Json history = Json::array();
  // Sizes are signed here, so a short chat goes below zero and is brought back to 0: 3 lines give
  // 3 - 4 = -1, hence 0, while 10 lines start at index 6.
  const qsizetype first = std::max<qsizetype>(0, messages.size() - kHistoryLines);
  for (qsizetype i = first; i < messages.size(); ++i) {
    const ChatMessage& line = messages[i];
    const bool user = line.sender == Sender::User;
    history.push_back(Json{{"role", user ? "user" : "assistant"},
                           {"content", line.videoUrl && !user ? std::string() : line.text.toStdString()}});
  }
  return history;
}

QCoro::Task<AminAnswer> VirtualAminAIService::ask(QString question, Json history, bool premium, QString tier) const {
  AminAnswer failed{QString::fromUtf8(kNoConnection), std::nullopt};
  platform::HttpRequest request;
  try {
    request.url = QUrl(_config.backendBaseUrl() + QStringLiteral("/ask"));
  } catch (const std::exception&) {
    co_return failed;  // no backend: nothing is sent
  }
  request.verb = "POST";
  request.headers = platform::HttpClient::jsonHeaders(std::nullopt);
  request.maxBodyBytes = kMaxAnswerBytes;
  const Json body{{"userId", "guest_user"},
                  {"question", question.toStdString()},
                  {"premium", premium},
                  {"aiTier", tier.toStdString()},
                  {"history", std::move(history)}};
  request.body = QByteArray::fromStdString(body.dump());
  platform::HttpResponse response;
  try {
    response = co_await _http.send(std::move(request));
  } catch (const std::exception&) {
    co_return failed;
  }
  if (response.status == 429) co_return AminAnswer{QString::fromUtf8(kTooManyQuestions), std::nullopt};
  if (response.status != 200) co_return AminAnswer{QString::fromUtf8(kServerError), std::nullopt};

  // UTF-8 whatever the answer declares; bytes that are not UTF-8 make it unusable.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // decode() is lazy: storing its value in a QString runs the conversion, so hasError() means
  // something only after this line. Being stateless, the decoder also counts a sequence cut off at
  // the end as an error.
  const QString text = decoder.decode(response.body);
  if (decoder.hasError()) co_return failed;
  const Json document = platform::parseJsonBounded<Json>(text.toUtf8());
  // Valid JSON that is an array or a bare value is refused too; find() would match nothing in it
  // and the chat would get a blank answer.
  if (document.is_discarded() || !document.is_object()) co_return failed;
  AminAnswer answer;
  // A string is taken as it is, because dump() would put quotes round it. Other values appear as
  // their JSON text, so 42 becomes "42"; a missing or null answer leaves the text empty.
  if (const auto it = document.find("answer"); it != document.end() && !it->is_null())
    answer.answer = QString::fromStdString(it->is_string() ? it->get<std::string>() : it->dump());
  if (const auto video = document.find("video"); video != document.end() && video->is_object()) {
    const auto url = video->find("url");
    if (url != video->end() && url->is_string()) answer.videoUrl = QString::fromStdString(url->get<std::string>());
  }
  co_return answer;
}

}  // namespace zemlora
