/*
 * Exercises the promo slider from document to picture: reading slides, choosing between cached and
 * built-in lists, turning a slide into a web address, and fetching and keeping its image. The
 * fixture's start() models one program run, in which fetchSlides() answers from what is already
 * stored and the background refresh stores a new list for the following run. That is why many
 * tests call start() twice, once to store and once to see the result. Pictures take a separate
 * path through imageBytes(), with a disk cache written on the global thread pool, and the closing
 * test covers the header reader PictureSize.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThreadPool>

#include "config_host_server.h"
#include "platform/network_http_client.h"
#include "platform/preference_store.h"
#include "platform/settings.h"
#include "core/promo/picture_size.h"
#include "core/promo/promo_slider_service.h"
#include "temp_home.h"

namespace zemlora {
namespace {

using Json = nlohmann::json;

// The id is also the file name of the image, which lets idsOf() recover it from a parsed slide.
Json slide(const char* id, const char* action = "url", const char* value = "https://zemlora.in") {
  return Json{{"id", id}, {"image", std::string("assets/") + id + ".png"}, {"action", action}, {"value", value}};
}

// The start of a PNG file declaring `width` × `height`, with `tag` after its header.
QByteArray png(quint32 width, quint32 height, const QByteArray& tag = {}) {
  // The explicit length is needed because the text contains zero bytes. The 16 bytes are the
  // 8-byte signature, the chunk length 13 and the name IHDR.
  QByteArray bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores numbers with the highest byte first, so a width of 640 becomes 00 00 02 80.
  for (quint32 v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
  // Five bytes finish the 13-byte header: 4 for width, 4 for height, then bit depth 8, colour type
  // 6 and three zeros. There is no checksum or image data, which is enough for code that looks at
  // the declared size.
  return bytes + QByteArray("\x08\x06\0\0\0", 5) + tag;
}

// Reads the name from the image address: "assets/r1.png" gives "r1".
QStringList idsOf(const QList<PromoSlide>& slides) {
  QStringList ids;
  for (const PromoSlide& s : slides) ids << QFileInfo(s.imageUrl).baseName();
  return ids;
}

// The home and the server are declared before prefs and settings, which are set up from them.
// Preferences and disk files outlast each start(), as they would between real runs.
class PromoSlides : public ::testing::Test {
protected:
  PromoSlides() {
    QDir(home.path()).mkpath("data/assets");
    QFile builtIn(home.file("data/assets/default_home_slider.json"));
    builtIn.open(QIODevice::WriteOnly);
    builtIn.write(QByteArray::fromStdString(Json{{"slides", {slide("a"), slide("b")}}}.dump()));
    // Closing flushes the list to disk before a service reads it; the file object itself lives
    // until the constructor ends.
    builtIn.close();
    settings = platform::Settings::fromJson({{"configHost", server.baseUrl().toStdString()}}, home.file("data"));
  }
  void serve(const Json& document) { server.setJson("home_slider.json", QByteArray::fromStdString(document.dump())); }
  // One start of the program: a new service, its slides, and its background refresh finished.
  QList<PromoSlide> start() {
    // The slides are taken before the refresh is awaited, so a test sees what the user would see.
    // Awaiting it afterwards means that its writes are done when the next start begins.
    PromoSliderService service(prefs, http, settings);
    const QList<PromoSlide> slides = test::runTask(service.fetchSlides());
    test::runTask(service.refreshFinished());
    return slides;
  }

  test::TempHome home;
  test::ConfigHostServer server;
  platform::PreferenceStore prefs{home.file("prefs.json")};
  platform::NetworkHttpClient http;
  platform::Settings settings;
};

TEST_F(PromoSlides, BuiltInSlidesShowUntilTheNextStart) {
  EXPECT_EQ(idsOf(start()), (QStringList{"a", "b"}));  // no document on the host
  EXPECT_TRUE(prefs.keys().isEmpty());

  serve({{"enabled", true}, {"version", 2}, {"slides", {slide("r1"), slide("r2", "whatsapp", "91")}}});
  // The host already offers version 2 here, yet this run keeps the built-in list, so the carousel
  // does not change while it is on screen.
  EXPECT_EQ(idsOf(start()), (QStringList{"a", "b"}));  // stored for the next start
  EXPECT_EQ(*prefs.getInt("promo_slider_version"), 2);
  EXPECT_EQ(idsOf(start()), (QStringList{"r1", "r2"}));
}

TEST_F(PromoSlides, OneFetchPerRun) {
  serve({{"enabled", true}, {"version", 1}, {"slides", {slide("r")}}});
  PromoSliderService service(prefs, http, settings);
  test::runTask(service.fetchSlides());
  test::runTask(service.refreshFinished());
  // By now the refresh has stored "r", but the same service still answers with the list it first
  // gave out.
  EXPECT_EQ(idsOf(test::runTask(service.fetchSlides())), (QStringList{"a", "b"}));  // from memory
  EXPECT_EQ(server.hits("home_slider.json"), 1);
}

TEST_F(PromoSlides, TheCacheChangesOnlyForAnEnabledDocumentOfAnotherVersion) {
  // The cache holds just the list of slides, not the whole document, and the version sits under
  // its own key.
  prefs.setString("promo_slider_cache", QString::fromStdString(Json{slide("old")}.dump()));
  prefs.setInt("promo_slider_version", 5);
  struct Case {
    const char* what;
    Json document;
    QStringList next;
  };
  // The order of the cases counts, as each one starts from what the last one left. The first five
  // leave "old" at version 5, then versions 6, 4 and 9 are stored in turn. Version 4 after 6 shows
  // that any different version is taken, not just a higher one, and the stored empty list of
  // version 9 makes the built-in slides show again.
  const std::vector<Case> cases = {
      {"disabled", {{"enabled", false}, {"version", 6}, {"slides", {slide("x")}}}, {"old"}},
      {"enabled as text", {{"enabled", "true"}, {"version", 6}, {"slides", {slide("x")}}}, {"old"}},
      {"same version", {{"enabled", true}, {"version", 5}, {"slides", {slide("x")}}}, {"old"}},
      {"version not whole", {{"enabled", true}, {"version", 6.5}, {"slides", {slide("x")}}}, {"old"}},
      {"slides not a list", {{"enabled", true}, {"version", 6}, {"slides", "x"}}, {"old"}},
      // Stored as it is; the broken slide is left out when shown, the others show.
      {"a broken slide", {{"enabled", true}, {"version", 6}, {"slides", {slide("x"), Json{{"id", "y"}}}}}, {"x"}},
      {"lower version", {{"enabled", true}, {"version", 4}, {"slides", {slide("low")}}}, {"low"}},
      {"empty list", {{"enabled", true}, {"version", 9}, {"slides", Json::array()}}, {"a", "b"}},
  };
  for (const Case& c : cases) {
    serve(c.document);
    // The first start stores the document if it qualifies; the list it shows still belongs to the
    // case before.
    start();
    EXPECT_EQ(idsOf(start()), c.next) << c.what;
  }
  server.setJson("home_slider.json", "{}", 500);
  start();
  // The failed answer leaves the version of the last case in place.
  EXPECT_EQ(*prefs.getInt("promo_slider_version"), 9);
}

TEST_F(PromoSlides, NoStoredVersionAndRemoteMinusOneStoresNothing) {
  // A missing stored version counts as -1, so a document of version -1 looks unchanged. The next
  // one has no version, reads as 0, differs from -1 and is stored.
  serve({{"enabled", true}, {"version", -1}, {"slides", {slide("x")}}});
  start();
  EXPECT_FALSE(prefs.contains("promo_slider_cache"));
  serve({{"enabled", true}, {"slides", {slide("x")}}});  // no version: 0
  start();
  EXPECT_EQ(*prefs.getInt("promo_slider_version"), 0);
}

TEST_F(PromoSlides, UnreadableListsNeverFailTheStart) {
  // A cache that cannot be parsed counts as no cache, and the built-in list takes its place.
  prefs.setString("promo_slider_cache", "not json");
  EXPECT_EQ(idsOf(start()), (QStringList{"a", "b"}));
  prefs.setString("promo_slider_cache", QString::fromStdString(Json{slide("ok"), Json{{"id", 1}}}.dump()));
  EXPECT_EQ(idsOf(start()), QStringList{"ok"});  // the broken slide is left out
  prefs.remove("promo_slider_cache");
  QFile::remove(home.file("data/assets/default_home_slider.json"));
  // With the cache, the built-in file and the host document all absent, the result is an empty
  // list, not an exception.
  EXPECT_TRUE(start().isEmpty());
}

TEST(PromoSlide, ReadsTheSlideRules) {
  const PromoSlide full = PromoSlide::fromJson(Json::parse(R"({"id":"1","image":"i","action":"whatsapp","value":"91","message":"Hi"})"));
  EXPECT_EQ(full.message, QString("Hi"));
  // A null message counts as no message, while a number is refused below. The unknown action "x"
  // is accepted here, because actions are sorted out later in launchUrl().
  EXPECT_FALSE(PromoSlide::fromJson(Json::parse(R"({"id":"1","image":"i","action":"x","value":"v","message":null})")).message);
  // In turn: no id, a numeric id, no value, a numeric message, and a list instead of an object.
  for (const char* broken : {R"({"image":"i","action":"url","value":"v"})", R"({"id":1,"image":"i","action":"url","value":"v"})",
                             R"({"id":"1","image":"i","action":"url"})", R"({"id":"1","image":"i","action":"url","value":"v","message":3})",
                             "[]"})
    EXPECT_THROW(PromoSlide::fromJson(Json::parse(broken)), PromoSlideError) << broken;
}

TEST(PromoSlide, OpensOnlyWebAddresses) {
  // Compares the fully encoded form, since the default text of a QUrl may show some escapes
  // decoded and hide a mistake in them.
  auto url = [](const char* action, const char* value, std::optional<QString> message = std::nullopt) {
    const std::optional<QUrl> launch = PromoSlide{"i", action, value, message}.launchUrl();
    return launch ? launch->toString(QUrl::FullyEncoded) : QString("none");
  };
  // The message has to be escaped as one value: a bare "&" would end the text parameter and a bare
  // "#" would start the fragment. Here the blank becomes %20, "&" %26, "+" %2B and "#" %23.
  EXPECT_EQ(url("whatsapp", "919876543210", QString("Hi & bye+1 #land")),
            "https://wa.me/919876543210?text=Hi%20%26%20bye%2B1%20%23land");
  EXPECT_EQ(url("whatsapp", "919876543210"), "https://wa.me/919876543210?text=");
  EXPECT_EQ(url("youtube", "abc_DEF-123"), "https://www.youtube.com/watch?v=abc_DEF-123");
  // The video id is escaped as well, so it cannot add a parameter of its own.
  EXPECT_EQ(url("youtube", "a&b"), "https://www.youtube.com/watch?v=a%26b");
  EXPECT_EQ(url("url", "https://zemlora.in/guide?x=1"), "https://zemlora.in/guide?x=1");
  EXPECT_EQ(url("url", "http://zemlora.in"), "http://zemlora.in");
  for (const char* unsafe : {"file:///etc/passwd", "javascript:alert(1)", "ftp://zemlora.in", "zemlora.in", ""})
    EXPECT_EQ(url("url", unsafe), "none") << unsafe;
  // An action without a rule for opening gives no address, even when its value is a good web
  // address.
  EXPECT_EQ(url("suggestion", "https://zemlora.in"), "none");
  EXPECT_EQ(url("telegram", "https://zemlora.in"), "none");
}

TEST_F(PromoSlides, PicturesComeFromAssetsOrTheDiskCache) {
  QFile picture(home.file("data/assets/a.png"));
  picture.open(QIODevice::WriteOnly);
  // The file needs a real PNG header, as bytes that do not declare a picture size are refused. The
  // tag after it tells one picture from another.
  picture.write(png(2, 2, "PNGDATA"));
  picture.close();
  PromoSliderService service(prefs, http, settings);
  EXPECT_EQ(test::runTask(service.imageBytes("assets/a.png")), png(2, 2, "PNGDATA"));
  // Everything but a file inside the assets folder gives empty bytes: a path that climbs out,
  // absolute paths, other schemes and a name that does not exist.
  for (const char* outside : {"assets/../prefs.json", "/etc/passwd", "file:///etc/passwd", "data:x", "assets/none.png"})
    EXPECT_TRUE(test::runTask(service.imageBytes(outside)).isEmpty()) << outside;

  server.set("pic.png", {200, png(3, 3, "REMOTE"), "image/png"});
  const QString remote = server.baseUrl() + "pic.png";
  EXPECT_EQ(test::runTask(service.imageBytes(remote)), png(3, 3, "REMOTE"));
  // The disk copy is written by a pool thread after the bytes are returned. Without this wait the
  // second request could come before the copy exists.
  QThreadPool::globalInstance()->waitForDone();  // written behind
  server.remove("pic.png");
  EXPECT_EQ(test::runTask(service.imageBytes(remote)), png(3, 3, "REMOTE"));  // kept on disk
  EXPECT_EQ(server.hits("pic.png"), 1);
  EXPECT_TRUE(test::runTask(service.imageBytes(server.baseUrl() + "missing.png")).isEmpty());
}

}  // namespace
}  // namespace zemlora

namespace zemlora {
namespace {

TEST_F(PromoSlides, ALongerListThanTheCarouselHoldsIsABadDocument) {
  Json many = Json::array();
  // Counting from 0 up to and including kMaxSlides gives one slide more than allowed.
  for (int i = 0; i <= PromoSliderService::kMaxSlides; ++i) many.push_back(slide(("s" + std::to_string(i)).c_str()));
  serve({{"enabled", true}, {"version", 3}, {"slides", many}});
  start();
  EXPECT_FALSE(prefs.contains("promo_slider_cache"));
  // Now the list is exactly at the limit. The version stays 3, so this also shows that the refused
  // document did not leave its version behind; otherwise this one would count as unchanged.
  many.erase(many.size() - 1);
  serve({{"enabled", true}, {"version", 3}, {"slides", many}});
  start();
  EXPECT_EQ(start().size(), PromoSliderService::kMaxSlides);
}

TEST_F(PromoSlides, PicturesAreBoundedAndComeOnlyFromAllowedAddresses) {
  PromoSliderService service(prefs, http, settings);
  // The last field makes the body go on without end, so the download has to be stopped by its size
  // and not by the end of the answer.
  server.set("huge.png", {200, QByteArray(256 * 1024, 'x'), "image/png", {}, 0, true});
  // One byte over the limit, in a body that does end.
  server.set("announced.png", {200, QByteArray(PromoSliderService::kMaxPictureBytes + 1, 'x'), "image/png"});
  test::ConfigHostServer other;
  other.set("pic.png", {200, "ELSEWHERE", "image/png"});
  // The second server has its own port and counts its requests, so zero hits proves that the
  // redirect was not followed.
  server.set("moved.png", {302, {}, "text/plain", {{"Location", other.url("pic.png").toEncoded()}}});
  for (const QString& name : {QString("huge.png"), QString("announced.png"), QString("moved.png")})
    EXPECT_TRUE(test::runTask(service.imageBytes(server.baseUrl() + name)).isEmpty()) << name.toStdString();
  EXPECT_EQ(other.hits("pic.png"), 0);
  // Plain http to another computer is never asked.
  EXPECT_TRUE(test::runTask(service.imageBytes("http://zemlora.in/slide.png")).isEmpty());
  // Pictures that would take too much memory once decoded, or that are not pictures the
  // carousel shows, are refused before decoding and not kept.
  server.set("wide.png", {200, png(100000, 100000), "image/png"});
  // The answer calls itself image/png; the bytes decide.
  server.set("text.png", {200, "<html>not a picture</html>", "image/png"});
  for (const QString& name : {QString("wide.png"), QString("text.png")})
    EXPECT_TRUE(test::runTask(service.imageBytes(server.baseUrl() + name)).isEmpty()) << name.toStdString();
  // Nothing of them was kept: a later answer that fits is fetched.
  for (const char* name : {"huge.png", "wide.png"}) {
    // The same addresses now give an acceptable picture. Had a refused body or the refusal itself
    // been kept, the old result would come back.
    server.set(name, {200, png(2560, 1440, "SMALL"), "image/png"});
    EXPECT_EQ(test::runTask(service.imageBytes(server.baseUrl() + name)), png(2560, 1440, "SMALL")) << name;
  }
}

TEST_F(PromoSlides, OnlyThePicturesOfTheShownSlidesStayOnDisk) {
  const QString shown = server.baseUrl() + "shown.png";
  prefs.setString("promo_slider_cache", QString::fromStdString(
      Json::array({Json{{"id", "1"}, {"image", shown.toStdString()}, {"action", "url"}, {"value", "https://a.in"}}}).dump()));
  server.set("shown.png", {200, png(2, 2), "image/png"});
  server.set("old.png", {200, png(2, 2), "image/png"});
  {
    // This service never asks for the slides, so nothing is cleared away and both pictures stay on
    // disk for the check below.
    PromoSliderService earlier(prefs, http, settings);
    test::runTask(earlier.imageBytes(server.baseUrl() + "old.png"));
    test::runTask(earlier.imageBytes(shown));
    QThreadPool::globalInstance()->waitForDone();
  }
  const QDir cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/promo_images");
  // Confirms the starting point; without two files the later count of one would prove nothing.
  ASSERT_EQ(cache.entryList(QDir::Files).size(), 2);
  start();
  // The count is taken once the pool is idle, so clearing work still queued there cannot race with
  // it.
  QThreadPool::globalInstance()->waitForDone();
  EXPECT_EQ(cache.entryList(QDir::Files).size(), 1);
  server.remove("shown.png");
  // A new service holds no pictures in memory and the host copy is gone, so the bytes must come
  // from disk.
  PromoSliderService later(prefs, http, settings);
  EXPECT_EQ(test::runTask(later.imageBytes(shown)), png(2, 2));  // still on disk
}

TEST(PictureSize, ReadsTheDeclaredSizeOfPngJpegAndWebp) {
  // After the start marker, a segment of length 4 is skipped, FF FF is a fill byte, and C2 opens a
  // progressive frame. The frame gives its height first: 02 1C is 540, then 03 20 is 800.
  const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xFF\xC2\x00\x11\x08\x02\x1C\x03\x20", 18) +
                          QByteArray(12, '\0');
  // After the scan marker FF DA come bytes that look like a frame of 16 × 16. The reader must stop
  // at the scan instead of finding them.
  const QByteArray jpegDataFirst("\xFF\xD8\xFF\xDA\x00\x08\xFF\xC0\x00\x11\x08\x00\x10\x00\x10", 15);
  // Extended WebP stores each side less one in three bytes, lowest first: FF 04 00 is 1279, so
  // 1280 wide, and 9F 02 00 is 671, so 672 high.
  const QByteArray vp8x = QByteArray("RIFF\0\0\0\0WEBPVP8X\x0a\0\0\0\0\0\0\0\xFF\x04\0\x9F\x02\0", 30);
  // After the signature 2F, lossless WebP packs both sides less one into 14 bits each, lowest byte
  // first. 63 C0 18 00 is 0x0018C063: the low 14 bits are 99 and the next 14 are 99, so 100 × 100.
  const QByteArray vp8l = QByteArray("RIFF\0\0\0\0WEBPVP8L\0\0\0\0\x2F\x63\xC0\x18\0", 25) + QByteArray(5, '\0');
  // Zero in both sides stands for "no size". The PNG cut at 20 bytes still has its width (16 + 4)
  // but no height, so no half-read size may come out.
  struct Case {
    const char* what;
    QByteArray bytes;
    qint64 width, height;  // 0: none
  } cases[] = {
      {"PNG", png(640, 360), 640, 360},
      {"PNG of zero width", png(0, 10), 0, 0},
      {"PNG cut short", png(640, 360).left(20), 0, 0},
      {"progressive JPEG after an APP0 segment and a fill byte", jpeg, 800, 540},
      {"JPEG whose image data comes before its frame", jpegDataFirst, 0, 0},
      {"JPEG cut short", jpeg.left(12), 0, 0},
      {"extended WebP", vp8x, 1280, 672},
      {"lossless WebP", vp8l, 100, 100},
      {"GIF", "GIF89a\x10\0\x10\0", 0, 0},
      {"text", "not a picture", 0, 0},
      {"nothing", {}, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<PictureSize> size = PictureSize::read(c.bytes);
    EXPECT_EQ(size ? size->width : 0, c.width) << c.what;
    EXPECT_EQ(size ? size->height : 0, c.height) << c.what;
  }
}

}  // namespace
}  // namespace zemlora
