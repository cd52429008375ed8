/*
 * Fetches a JSON document, checks that its questions are a list of texts and returns a few of them
 * at random.
 */
#include "core/assistant/amin_trending_questions.h"

#include <algorithm>
#include <random>

#include <QRandomGenerator>

#include "platform/http_client.h"
#include "platform/parse_json_bounded.h"

namespace zemlora {

// http is used by reference across the wait, so it must outlive the task.
QCoro::Task<QStringList> AminTrendingQuestions::loadRandom(platform::HttpClient& http, QUrl address) {
  if (address.isEmpty()) co_return QStringList();
  platform::HttpRequest request;
  request.url = std::move(address);
  request.maxBodyBytes = kMaxDocumentBytes;
  platform::HttpResponse response;
  try {
    response = co_await http.send(std::move(request));
  } catch (const std::exception& error) {
    throw TrendingQuestionsError(error.what());
  }
  if (response.status != 200) co_return QStringList();
  const auto document = platform::parseJsonBounded<nlohmann::json>(response.text().toUtf8());
  if (!document.is_object()) throw TrendingQuestionsError("The trending questions are not a JSON object.");
  QStringList questions;
  // A document without the list gives no questions, while a single entry that is not a text
  // rejects the whole list.
  if (const auto list = document.find("questions"); list != document.end()) {
    if (!list->is_array()) throw TrendingQuestionsError("\"questions\" must be a list of texts.");
    for (const auto& item : *list) {
      if (!item.is_string()) throw TrendingQuestionsError("\"questions\" must be a list of texts.");
      questions << QString::fromStdString(item.get<std::string>());
    }
  }
  // Shuffling before the cut picks at random without taking an entry twice; from a list of two,
  // both are returned.
  std::shuffle(questions.begin(), questions.end(), *QRandomGenerator::global());
  co_return questions.mid(0, kShown);
}

}  // namespace zemlora
