#pragma once

#include <stdexcept>

#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace zemlora::platform {
class HttpClient;
}

namespace zemlora {

// A trending questions document that could not be fetched or read.
class TrendingQuestionsError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The intro panel's suggestions: up to three questions picked at random from the trending
// questions document ({"questions": [texts]}) at the address the settings give.
class AminTrendingQuestions {
public:
  static constexpr int kShown = 3;
  static constexpr qint64 kMaxDocumentBytes = 256 * 1024;

  // No address: no questions and no request. A status other than 200 gives none as well; no
  // answer, or a document of another form, fails with TrendingQuestionsError.
  static QCoro::Task<QStringList> loadRandom(platform::HttpClient& http, QUrl address);
};

}  // namespace zemlora
