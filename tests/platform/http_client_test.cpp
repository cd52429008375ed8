/*
 * Runs the HTTP client against servers on this computer and against local folders, and checks both
 * what goes over the wire and how failures are classified. An answer with any status, 404
 * included, comes back as a response, while a request that gets no usable answer throws
 * NetworkError. runTask waits for each asynchronous call, and failureOf turns the exception into a
 * value so that its kind can be compared. The limits on size, time, redirects and addresses each
 * have their own test.
 */
#include <optional>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include "config_host_server.h"
#include "loopback_server.h"
#include "memory_probe.h"
#include "platform/network_http_client.h"
#include "temp_home.h"

using zemlora::platform::NetworkHttpClient;
using zemlora::platform::HttpResponse;
using zemlora::platform::NetworkError;
using zemlora::test::LoopbackServer;
using zemlora::test::runTask;

TEST(HttpClient, SendsJsonWithTheBearerTokenAndReturnsStatusAndBody) {
  LoopbackServer server([](const LoopbackServer::Request& r) {
    // PUT gets 204 with an empty body and other methods get 201, so the two calls below can be
    // told apart by status.
    return LoopbackServer::response(r.method == "PUT" ? 204 : 201, "application/json", r.method == "PUT" ? "" : "{\"ok\":true}");
  });
  NetworkHttpClient client;
  const HttpResponse posted = runTask(client.postJson(server.url("/work/add"), {{"customer_name", "Ram"}}, QString("t0k")));
  EXPECT_EQ(posted.status, 201);
  EXPECT_EQ(posted.body, "{\"ok\":true}");
  const HttpResponse put = runTask(client.putJson(server.url("/work/1"), {{"paid", true}}));
  EXPECT_EQ(put.status, 204);

  ASSERT_EQ(server.requests().size(), 2);
  const auto& first = server.requests()[0];
  EXPECT_EQ(first.method, "POST");
  EXPECT_EQ(first.path, "/work/add");
  EXPECT_EQ(first.header("Content-Type"), "application/json");
  EXPECT_EQ(first.header("Authorization"), "Bearer t0k");
  // Compared as parsed JSON, so spacing and key order do not matter.
  EXPECT_EQ(nlohmann::json::parse(first.body.toStdString()), (nlohmann::json{{"customer_name", "Ram"}}));
  // The second request passed no token, so the first one's must not be carried over.
  EXPECT_TRUE(server.requests()[1].header("Authorization").isEmpty());
}

TEST(HttpClient, ReadsTheBodyInTheCharsetOfItsContentType) {
  const QString hindi = QStringLiteral("बीघा");
  // The bytes c3 a9 are "é" in UTF-8 but two characters in Latin-1, so the same body yields
  // different texts depending on the header. A missing type or an unknown charset falls back to
  // Latin-1, even for JSON when the charset is named but unknown.
  struct Case {
    QByteArray contentType;
    QByteArray body;
    QString text;
  } cases[] = {
      {"application/json", hindi.toUtf8(), hindi},                            // JSON without charset: UTF-8
      {"application/json; charset=utf-8", hindi.toUtf8(), hindi},
      {"text/plain", "caf\xc3\xa9", QString::fromLatin1("caf\xc3\xa9")},       // anything else: Latin-1
      {"text/plain; charset=\"UTF-8\"", "caf\xc3\xa9", QStringLiteral("café")},
      {"application/json; charset=iso-8859-1", "caf\xe9", QStringLiteral("café")},
      {"", "caf\xe9", QStringLiteral("café")},
      {"application/json; charset=no-such-set", "caf\xe9", QStringLiteral("café")},
  };
  for (const Case& c : cases) {
    // The response is filled in by hand; the decoding depends on just the body and the content
    // type.
    HttpResponse response;
    response.body = c.body;
    response.contentType = c.contentType;
    EXPECT_EQ(response.text(), c.text) << c.contentType.constData();
  }
}

TEST(HttpClient, NoAnswerIsANetworkError) {
  LoopbackServer silent([](const LoopbackServer::Request&) { return QByteArray(); });
  NetworkHttpClient client;
  client.setTransferTimeout(300);
  EXPECT_THROW(runTask(client.get(silent.url("/slow"))), NetworkError);

  QTcpServer closed;
  // Port 0 lets the system pick a free port. Closing the server then leaves a number on which
  // nothing is listening, so the connection fails quickly.
  closed.listen(QHostAddress::LocalHost, 0);
  const quint16 port = closed.serverPort();
  closed.close();
  EXPECT_THROW(runTask(client.get(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)))), NetworkError);
  EXPECT_THROW(runTask(client.get(QUrl("ftp://example.org/x.json"))), NetworkError);
}

TEST(HttpClient, ServesLocalFoldersLikeAHostButNothingOutsideThem) {
  zemlora::test::TempHome home;
  QDir().mkpath(home.file("data/config"));
  QFile doc(home.file("data/config/desktop_appconfig.json"));
  ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
  doc.write("{\"backend\":{}}");
  doc.close();
  // Lies beside the data folder, not in it, so it is reachable only by climbing out with "..".
  QFile secret(home.file("secret.json"));
  ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
  secret.write("{}");
  secret.close();

  NetworkHttpClient client;
  client.addLocalRoot(home.file("data"));
  const HttpResponse found = runTask(client.get(QUrl::fromLocalFile(home.file("data/config/desktop_appconfig.json"))));
  EXPECT_EQ(found.status, 200);
  EXPECT_EQ(found.body, "{\"backend\":{}}");
  EXPECT_EQ(found.text(), "{\"backend\":{}}");
  EXPECT_EQ(runTask(client.get(QUrl::fromLocalFile(home.file("data/config/missing.json")))).status, 404);
  // The path starts with the root's own name but resolves outside it. The answer is the same 404
  // as for a missing file, although this file exists.
  EXPECT_EQ(runTask(client.get(QUrl::fromLocalFile(home.file("data/../secret.json")))).status, 404);
  // A folder is not a document, so it counts as not found.
  EXPECT_EQ(runTask(client.get(QUrl::fromLocalFile(home.file("data/config")))).status, 404);
  // Local folders can be read but not posted to, and that is an error rather than a status.
  EXPECT_THROW(runTask(client.postJson(QUrl::fromLocalFile(home.file("data/config/x.json")), {})), NetworkError);
}

namespace {

using zemlora::platform::HttpRequest;
using zemlora::test::ConfigHostServer;

// The failure of a request, or none when it got an answer.
std::optional<NetworkError> failureOf(NetworkHttpClient& client, HttpRequest request) {
  // Other exception types pass through and fail the test, so they are not mistaken for a network
  // failure.
  try {
    runTask(client.send(std::move(request)));
  } catch (const NetworkError& error) {
    return error;
  }
  return std::nullopt;
}

// A limit of 0 leaves the client's own limit in force, which the next test relies on for its
// oversized answers.
HttpRequest getOf(const QUrl& url, qint64 maxBodyBytes = 0) {
  HttpRequest request;
  request.url = url;
  request.maxBodyBytes = maxBodyBytes;
  return request;
}

}  // namespace

TEST(HttpClient, AbortsAnAnswerPastItsByteLimitAndKeepsMemoryBounded) {
  ConfigHostServer host;
  const QByteArray megabyte(1024 * 1024, 'x');
  // Twice the 1 MiB limit set below.
  host.set("announced", {200, QByteArray(2 * 1024 * 1024, 'x'), "application/json"});
  host.set("endless", {200, megabyte, "application/json", {}, 0, true});
  host.set("fits", {200, QByteArray(1000, 'x'), "application/json"});
  NetworkHttpClient client;
  client.setMaxBodyBytes(1024 * 1024);
  const qint64 before = zemlora::test::residentBytes();
  for (const char* name : {"announced", "endless"}) {
    const auto failure = failureOf(client, getOf(host.url(name)));
    ASSERT_TRUE(failure) << name;
    EXPECT_EQ(failure->kind(), NetworkError::Kind::TooLarge) << name;
  }
  // Measured across both oversized requests. The allowance is far above the 1 MiB limit, yet an
  // answer collected without end would exceed it.
  EXPECT_LT(zemlora::test::residentBytes() - before, 64 * 1024 * 1024);
  // A request's own limit.
  EXPECT_EQ(failureOf(client, getOf(host.url("fits"), 999))->kind(), NetworkError::Kind::TooLarge);
  // The limit is inclusive: a body of 1000 bytes fails at 999 and passes at 1000.
  EXPECT_EQ(runTask(client.send(getOf(host.url("fits"), 1000))).body.size(), 1000);
}

TEST(HttpClient, CutsOffATricklingHostAtTheDeadline) {
  ConfigHostServer host;
  host.set("slow", {200, QByteArray(100, 'x'), "application/json", {}, 300});
  NetworkHttpClient client;  // silence allowed for 20 s: each byte comes well within that
  // Bounds the whole request in milliseconds, unlike the silence timeout, which each arriving byte
  // starts afresh.
  client.setDeadline(1000);
  QElapsedTimer clock;
  clock.start();
  const auto failure = failureOf(client, getOf(host.url("slow")));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), NetworkError::Kind::TimedOut);
  // Leaves slack for a slow machine while still ruling out a wait for the 20 s silence limit.
  EXPECT_LT(clock.elapsed(), 5000);
}

TEST(HttpClient, FollowsRedirectsOnlyWithinTheSameOrigin) {
  ConfigHostServer host;
  ConfigHostServer other;
  other.setJson("doc.json", "{\"from\":\"other\"}");
  host.setJson("doc.json", "{\"from\":\"host\"}");
  // A relative Location resolves against the host that sent it, so the origin stays the same.
  host.set("same", {302, {}, "text/plain", {{"Location", "/doc.json"}}});
  host.set("away", {302, {}, "text/plain", {{"Location", other.url("doc.json").toEncoded()}}});
  // Another name for this computer is another origin too.
  QUrl byName = host.url("doc.json");
  // Scheme and port stay as they were and just the host name differs, which is enough to make it a
  // foreign origin.
  byName.setHost(QStringLiteral("localhost"));
  host.set("renamed", {301, {}, "text/plain", {{"Location", byName.toEncoded()}}});
  NetworkHttpClient client;
  EXPECT_EQ(runTask(client.get(host.url("same"))).body, "{\"from\":\"host\"}");
  for (const char* name : {"away", "renamed"}) {
    const auto failure = failureOf(client, getOf(host.url(name)));
    ASSERT_TRUE(failure) << name;
    EXPECT_EQ(failure->kind(), NetworkError::Kind::Refused) << name;
  }
  // The refusal has to come before the other host is contacted, not after its answer has been
  // read.
  EXPECT_EQ(other.hits("doc.json"), 0);
}

TEST(HttpClient, SendsPlainHttpOnlyToThisComputer) {
  // The host must match as a whole: "localhost.evil.in" merely begins with an allowed name. An
  // address on the local network is not this computer, and file addresses fail this check even
  // though local roots are served.
  const std::vector<std::pair<const char*, bool>> cases = {
      {"https://zemlora.in/x.json", true},    {"http://127.0.0.1:9/x", true},  {"http://localhost:9/x", true},
      {"http://[::1]:9/x", true},             {"http://zemlora.in/x.json", false},
      {"http://192.168.1.2/x", false},        {"http://localhost.evil.in/x", false},
      {"ftp://zemlora.in/x", false},          {"file:///etc/passwd", false},
  };
  for (const auto& [url, allowed] : cases) EXPECT_EQ(zemlora::platform::HttpClient::isAllowedAddress(QUrl(url)), allowed) << url;
  NetworkHttpClient client;
  const auto failure = failureOf(client, getOf(QUrl("http://zemlora.in/desktop_appconfig.json")));
  ASSERT_TRUE(failure);
  // The kind shows that the address rule stopped the request, not a failed lookup or connection.
  EXPECT_EQ(failure->kind(), NetworkError::Kind::Refused);
}


TEST(HttpClient, AnAnswerCutOffBeforeItsDeclaredLengthIsNoAnswer) {
  LoopbackServer host([](const LoopbackServer::Request&) {
    // Announces 100 bytes but sends the 10 of an unfinished JSON text and closes. The 200 status
    // has arrived by then, so the client has to compare lengths to avoid passing on a truncated
    // body.
    return QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n"
                      "Connection: close\r\n\r\n{\"works\":[");
  });
  NetworkHttpClient client;
  const auto failure = failureOf(client, getOf(host.url("/work/list")));
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind(), NetworkError::Kind::NoAnswer);
}
