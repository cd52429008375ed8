/*
 * Runs a real HomePromoSlider in a shown window and checks how it rotates, reacts to clicks and
 * keys, and draws its pictures. The fixture writes the slides as JSON into a temporary home,
 * builds the service on top of it and waits until the slider has loaded, so each test has to call
 * build() before it touches the slider. Opened addresses end up in a recording launcher instead of
 * a browser. The last two tests need no window, as they call the static functions for picture
 * scaling and height directly.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "platform/network_http_client.h"
#include "platform/preference_store.h"
#include "platform/settings.h"
#include "core/promo/promo_slider_service.h"
#include "temp_home.h"
#include "terrawick/plugins/url_launcher.h"
#include "ui/home/promo_slider.h"

namespace zemlora {
namespace {

using Json = nlohmann::json;

// Takes the place of the system's launcher and notes each address in its fully encoded form.
// Nothing is awaited, so the address is already in the list when the click or key call returns,
// and the tests read it straight after.
class RecordingLauncher : public terrawick::plugins::UrlLauncher {
public:
  QCoro::Task<bool> canLaunch(QUrl) override { co_return true; }
  QCoro::Task<bool> launch(QUrl url) override {
    launched << url.toString(QUrl::FullyEncoded);
    co_return true;
  }
  QStringList launched;
};

class PromoSliderView : public ::testing::Test {
protected:
  // The slide file and the pictures have to be on disk before the service and the slider are made.
  // The wait pumps the event loop until the slides are in, and the test bodies rely on that when
  // they read the slide count.
  void build(const Json& slides) {
    QDir(home.path()).mkpath("data/assets");
    QFile builtIn(home.file("data/assets/default_home_slider.json"));
    builtIn.open(QIODevice::WriteOnly);
    builtIn.write(QByteArray::fromStdString(Json{{"slides", slides}}.dump()));
    builtIn.close();
    // Real slide pictures, so the look can be checked.
    const QString shipped = QString::fromUtf8(ZEMLORA_TEST_SOURCE_DIR "/data/assets/");
    for (const char* name : {"promo_measure.png", "promo_units.png"})
      QFile::copy(shipped + name, home.file(QString("data/assets/") + name));
    // The config host is a path in the temporary home that nothing here creates, which leaves the
    // file written above as the source of the slides.
    settings = platform::Settings::fromJson({{"configHost", home.file("nohost").toStdString()}}, home.file("data"));
    service = std::make_unique<PromoSliderService>(prefs, http, settings);
    window.resize(800, 600);
    slider = new HomePromoSlider(*service, plugins, &window);
    // Only the width matters here: the tests expect a height of 428 afterwards, which the slider
    // sets for itself.
    slider->setGeometry(0, 0, 800, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slider->isLoaded(); }, 3000));
    QTest::qWait(50);  // pictures
  }
  // The picture's name doubles as the slide's id: slide("x.png", ...) gets the id "x.png" and the
  // image "assets/x.png".
  static Json slide(const char* image, const char* action, const char* value) {
    return Json{{"id", image}, {"image", std::string("assets/") + image}, {"action", action}, {"value", value}};
  }

  // The order of these members matters. The home comes first because the paths below are made from
  // it, and the window comes after the service, so it is destroyed earlier and takes its child,
  // the slider, along while the service still lives.
  test::TempHome home;
  platform::PreferenceStore prefs{home.file("prefs.json")};
  platform::NetworkHttpClient http;
  platform::Settings settings;
  RecordingLauncher launcher;
  // Compares the text of the name, not the pointer. A request for another plugin gets null.
  platform::PluginDirectory plugins{[this](const char* name) -> terrawick::plugins::Plugin* {
    return QByteArray(name) == terrawick::plugins::UrlLauncher::kRegistrarName ? &launcher : nullptr;
  }};
  std::unique_ptr<PromoSliderService> service;
  QWidget window;
  HomePromoSlider* slider = nullptr;
};

TEST_F(PromoSliderView, RotatesAndWrapsAround) {
  build({slide("promo_measure.png", "url", "https://zemlora.in"), slide("promo_units.png", "url", "https://zemlora.in/u"),
         slide("missing.png", "suggestion", "")});
  EXPECT_EQ(slider->slideCount(), 3);
  // At 800 wide the picture is 400 high; the other 28 belong to the slider but not to the page, so
  // the scaling test below subtracts them again.
  EXPECT_EQ(slider->height(), 400 + 28);  // window 800 wide
  slider->grab().save(home.file("slider.png"));
  slider->setAutoScrollInterval(700);  // longer than the 600 ms page animation
  ASSERT_TRUE(QTest::qWaitFor([&] { return slider->currentIndex() == 1; }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return slider->currentIndex() == 2; }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return slider->currentIndex() == 0; }, 5000));  // from the last to the first
}

TEST_F(PromoSliderView, ClicksOpenWebAddressesOrTheSuggestionsPage) {
  build({slide("promo_measure.png", "url", "https://zemlora.in"), slide("promo_units.png", "url", "file:///etc/passwd"),
         slide("x.png", "suggestion", "https://ignored.in")});
  QSignalSpy suggestion(slider, &HomePromoSlider::suggestionRequested);
  // The middle of the 400 high picture, well above the 28 px under it.
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(400, 200));
  EXPECT_EQ(launcher.launched, QStringList{"https://zemlora.in"});

  slider->showSlide(1);
  // Gives the page animation its 600 ms, so that the key meets a settled slide.
  QTest::qWait(600);
  QTest::keyClick(slider, Qt::Key_Return);
  EXPECT_EQ(launcher.launched.size(), 1);  // a file address never opens

  QTest::keyClick(slider, Qt::Key_Right);
  QTest::qWait(600);
  EXPECT_EQ(slider->currentIndex(), 2);
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(400, 200));
  // The suggestion slide carries an address as well, yet the click only emits the signal and the
  // launcher's list stays at one entry.
  EXPECT_EQ(suggestion.count(), 1);
  EXPECT_EQ(launcher.launched.size(), 1);
}

TEST_F(PromoSliderView, OneSlideDoesNotRotateAndNoSlidesShowTheBrandCard) {
  build(Json::array({slide("promo_measure.png", "url", "https://zemlora.in")}));  // (a braced one would be the slide itself)
  ASSERT_EQ(slider->slideCount(), 1);
  // The wait covers six of these intervals, so a slider that rotated would have had its chance.
  slider->setAutoScrollInterval(50);
  QTest::qWait(300);
  EXPECT_EQ(slider->currentIndex(), 0);

  const platform::Settings nowhere = platform::Settings::fromJson({}, home.file("nothing"));
  // Fresh preferences, so that nothing the fixture's service may have stored can supply a slide.
  platform::PreferenceStore freshPrefs(home.file("fresh.json"));
  PromoSliderService none(freshPrefs, http, nowhere);
  HomePromoSlider placeholder(none, plugins);
  placeholder.resize(800, 170);
  ASSERT_TRUE(QTest::qWaitFor([&] { return placeholder.isLoaded(); }, 3000));
  EXPECT_EQ(placeholder.slideCount(), 0);
  // With slides, a width of 800 would make it 428 high; without them it keeps the 170 it was
  // given.
  EXPECT_EQ(placeholder.height(), 170);
  placeholder.grab().save(home.file("placeholder.png"));
}

// The page shows the picture as scaled for its current size, also after the size changed.
TEST_F(PromoSliderView, PagesShowThePictureScaledForTheirSize) {
  build(Json::array({slide("promo_units.png", "url", "https://zemlora.in")}));
  const QImage picture(home.file("data/assets/promo_units.png"));
  ASSERT_FALSE(picture.isNull());
  ASSERT_EQ(slider->slideCount(), 1);
  // One width from each height band: the pages become 400, 500 and 190 high. The page height is
  // therefore read back after the resize, not carried over from the width before.
  for (int width : {800, 1200, 640}) {
    slider->resize(width, slider->height());
    const QImage shown = slider->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QSize page(width, slider->height() - 28);
    const QImage expected = HomePromoSlider::coverImage(picture, page);
    for (const QPoint at : {QPoint(2, 2), QPoint(width / 2, page.height() / 2), QPoint(width - 3, page.height() - 3)})
      EXPECT_EQ(shown.pixel(at), expected.pixel(at)) << width << " at " << at.x() << "," << at.y();
  }
}

TEST_F(PromoSliderView, DotsMoveOnceForEachPageChange) {
  build({slide("promo_measure.png", "url", "https://zemlora.in"), slide("promo_units.png", "url", "https://zemlora.in/u"),
         slide("missing.png", "suggestion", "")});
  // The current slide as the dots show it, each time it changes, over two rotations and the wrap.
  QList<int> shown{slider->currentIndex()};
  // Samples the index every 5 ms, far more often than pages change, so a short stop on a wrong
  // slide would be noted too. It starts before the rotation does, to catch the first change.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (slider->currentIndex() != shown.last()) shown << slider->currentIndex();
  });
  watch.start(5);
  slider->setAutoScrollInterval(700);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() >= 4; }, 6000));
  QTest::qWait(700);  // the last animation ends
  // Rotation goes on during the wait above and may add a fifth entry, so only the first four
  // count.
  EXPECT_EQ(shown.mid(0, 4), (QList<int>{0, 1, 2, 0}));
  // A click on a dot two pages away moves the dots straight there, not through the page between.
  slider->setAutoScrollInterval(60000);
  slider->showSlide(0);
  QTest::qWait(700);
  // Starts the record afresh once the slider rests on slide 0. A move through the page between
  // would give 0, 1, 2 here.
  shown = {slider->currentIndex()};
  slider->showSlide(2);
  QTest::qWait(700);
  EXPECT_EQ(shown, (QList<int>{0, 2}));
}

// The picture is scaled by the larger of the two ratios, then cut equally on both sides. For a
// 100x100 page the ratios are 1/3 and 1, so it stays 300 wide and loses 100 columns left and
// right, which leaves the green band. For 600x100 it doubles to 600x200 and loses 50 rows at the
// top and at the bottom.
TEST(PromoSliderCover, FillsThePageAndCutsTheOverflowEvenly) {
  // Three upright bands: red, green, blue.
  QImage bands(300, 100, QImage::Format_RGB32);
  for (int x = 0; x < 300; ++x)
    for (int y = 0; y < 100; ++y) bands.setPixel(x, y, x < 100 ? 0xffff0000 : x < 200 ? 0xff00ff00 : 0xff0000ff);
  struct Case {
    QSize page;
    QRgb left, middle, right;
  };
  const Case cases[] = {
      {{100, 100}, 0xff00ff00, 0xff00ff00, 0xff00ff00},  // taller page: only the middle band is left
      {{300, 100}, 0xffff0000, 0xff00ff00, 0xff0000ff},  // the same proportions: all of it
      {{600, 100}, 0xffff0000, 0xff00ff00, 0xff0000ff},  // wider page: scaled up, rows cut instead
      {{30, 10}, 0xffff0000, 0xff00ff00, 0xff0000ff},
  };
  for (const Case& c : cases) {
    const QImage cover = HomePromoSlider::coverImage(bands, c.page);
    ASSERT_EQ(cover.size(), c.page);
    EXPECT_EQ(cover.format(), QImage::Format_RGB32);
    const int y = c.page.height() / 2;
    EXPECT_EQ(cover.pixel(1, y), c.left) << c.page.width() << "x" << c.page.height();
    EXPECT_EQ(cover.pixel(c.page.width() / 2, y), c.middle);
    EXPECT_EQ(cover.pixel(c.page.width() - 2, y), c.right);
  }
  // A picture with an alpha channel keeps it, in premultiplied form, while the opaque one above
  // stays RGB32.
  QImage seeThrough(10, 10, QImage::Format_ARGB32);
  seeThrough.fill(Qt::transparent);
  EXPECT_EQ(HomePromoSlider::coverImage(seeThrough, {5, 5}).format(), QImage::Format_ARGB32_Premultiplied);
  // No picture, or a page without area, gives a null image.
  EXPECT_TRUE(HomePromoSlider::coverImage(QImage(), {100, 100}).isNull());
  EXPECT_TRUE(HomePromoSlider::coverImage(bands, {0, 100}).isNull());
}

// Both limits belong to the lower band: 500 starts above 1000 and 400 starts above 700.
TEST(PromoSliderHeights, FollowTheWindowWidth) {
  EXPECT_EQ(HomePromoSlider::carouselHeight(1001), 500);
  EXPECT_EQ(HomePromoSlider::carouselHeight(1000), 400);
  EXPECT_EQ(HomePromoSlider::carouselHeight(701), 400);
  EXPECT_EQ(HomePromoSlider::carouselHeight(700), 190);
}

}  // namespace
}  // namespace zemlora
