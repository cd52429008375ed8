/*
 * Drives the form for the land record report: its headings, khata rows, extra rows, language
 * switch and the step to the report page. Typed values go through the form's fields, and the
 * form's data object and the preference store are read to see what was kept. Making the report
 * first fits the host window to the page, which is seen through a fake window manager that records
 * sizes. Only then is the page pushed over the form, and closing it restores the window's minimum.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/app/app_language.h"
#include "platform/preference_store.h"
#include "screens_fixture.h"
#include "terrawick/plugins/window_manager.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/not_built_screen.h"
#include "ui/kit/toggle_switch.h"
#include "ui/reports/advance_report_input_screen.h"
#include "ui/shell/screen_directory.h"

using namespace zemlora;
using zemlora::test::ScreensEnv;

namespace {

// The host's window as the form sees it: a size, a minimum, and a log of the calls.
class FakeWindowManager final : public terrawick::plugins::WindowManager {
public:
  QCoro::Task<> ensureInitialized() override { co_return; }
  QCoro::Task<> waitUntilReadyToShow(terrawick::plugins::WindowOptions, std::function<QCoro::Task<>()>) override {
    co_return;
  }
  QCoro::Task<> show() override { co_return; }
  QCoro::Task<> focus() override { co_return; }
  QCoro::Task<> setMinimumSize(QSize size) override {
    // Thrown before the new minimum is stored, so a failed call leaves the fake's sizes as they
    // were.
    if (failMinimum) throw terrawick::plugins::PlatformError("no_window", "The window is gone.");
    minimum = size;
    co_return;
  }
  QCoro::Task<> setSize(QSize size) override {
    // The size is stored as given, without raising it to the minimum, so the form has to work out
    // the right size itself.
    this->size_ = size;
    ++resizes;
    co_return;
  }
  QCoro::Task<QSize> size() override { co_return size_; }
  QCoro::Task<> maximize() override { co_return; }
  QCoro::Task<> unmaximize() override { co_return; }
  QCoro::Task<bool> isMaximized() override { co_return false; }
  QCoro::Task<> setMinimizable(bool) override { co_return; }
  QCoro::Task<> setMaximizable(bool) override { co_return; }
  QCoro::Task<> setTitle(QString) override { co_return; }

  QSize size_{1280, 720};
  // The minimum in force before a report is made, and the one that must come back afterwards.
  QSize minimum{450, 500};
  int resizes = 0;
  bool failMinimum = false;
};

struct FormEnv {
  // The hook is given the preference store, so that stored values are in place before the form is
  // opened.
  explicit FormEnv(const std::function<void(platform::PreferenceStore&)>& before = {})
      : env(before, platform::PluginDirectory([this](const char* name) -> terrawick::plugins::Plugin* {
              return std::strcmp(name, terrawick::plugins::WindowManager::kRegistrarName) == 0 ? &windows : nullptr;
            })) {}

  AdvanceReportInputScreen* open() {
    const LandRecordHandOff handOff{{{{0, 0}, {40, 0}, {40, 30}, {0, 30}}}, "Report", 1.0, std::nullopt};
    // The form is made through the screen directory, as the application does it. The cast gives
    // null if another kind of screen comes back.
    auto* form = qobject_cast<AdvanceReportInputScreen*>(Screens::landRecordForm(env.shell(), handOff));
    env.navigator->push(form);
    env.window.show();
    QApplication::processEvents();
    return form;
  }
  QString snackText() {
    for (OverlayEntry* entry : env.overlays->entries())
      if (entry->kind() == OverlayEntry::Kind::SnackBar) return qobject_cast<QLabel*>(entry->content())->text();
    return {};
  }

  // Comes before the environment, which is given its address through the plugin lookup.
  FakeWindowManager windows;
  ScreensEnv env;
};

TEST(AdvanceReportInputScreen, OpensWithTheStoredMobileOneKhataRowAndHeadingEditorsHidden) {
  FormEnv f([](platform::PreferenceStore& prefs) { prefs.setString("mobile", "9876543210"); });
  AdvanceReportInputScreen* form = f.open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->valueField("mobile")->text(), "9876543210");
  EXPECT_EQ(form->valueField("mauja")->placeholderText(), "Mauja");
  EXPECT_EQ(form->valueField("mobile")->placeholderText(), "Mobile");
  EXPECT_NE(form->khataField(0, "rakba"), nullptr);
  // A row that does not exist gives null, so this proves that there is just one.
  EXPECT_EQ(form->khataField(1, "rakba"), nullptr);
  EXPECT_FALSE(form->headingField("north")->isVisible());
  EXPECT_FALSE(form->removeExtraButton(0)->isVisible());
  // Whether a widget really has the focus depends on the window being active, so being the form's
  // focus proxy is accepted as well.
  EXPECT_TRUE(form->valueField("mauja")->hasFocus() || form->focusProxy() == form->valueField("mauja"));

  form->sectionSwitch("boundary")->click();
  EXPECT_TRUE(form->headingField("north")->isVisible());
  EXPECT_FALSE(form->headingField("mauja")->isVisible());  // only that section's editors
  // The field already holds "North" and the keys add to its end.
  QTest::keyClicks(form->headingField("north"), " side");
  EXPECT_EQ(form->valueField("north")->placeholderText(), "North side");  // the hint follows the heading
  EXPECT_EQ(form->form().heading("north"), "North side");
}

TEST(AdvanceReportInputScreen, HindiShowsHindiTitlesButTheHeadingsStayEnglishUntilTheSwitchIsUsed) {
  FormEnv f([](platform::PreferenceStore& prefs) { prefs.setBool(AppLanguage::kStoreKey, true); });
  AdvanceReportInputScreen* form = f.open();
  EXPECT_TRUE(form->languageSwitch()->isChecked());
  EXPECT_EQ(form->sectionTitle("land")->text(), "भूमि विवरण");
  // The stored language changes the titles but does not touch the headings, which may hold the
  // user's own words.
  EXPECT_EQ(form->form().heading("mauja"), "Mauja");

  form->languageSwitch()->click();  // to English: the headings are rewritten from the table
  EXPECT_FALSE(f.env.context->language().isHindi());
  EXPECT_EQ(form->sectionTitle("land")->text(), "Land Details");
  // The table's heading is longer than the hint "Mobile" that the untouched form shows.
  EXPECT_EQ(form->headingField("mobile")->text(), "Mobile No");
  form->languageSwitch()->click();
  EXPECT_EQ(form->headingField("mauja")->text(), "मौजा");
  EXPECT_EQ(form->valueField("mauja")->placeholderText(), "मौजा");
}

TEST(AdvanceReportInputScreen, LimitsAnswerWithASnackBarAndChangeNothing) {
  FormEnv f;
  AdvanceReportInputScreen* form = f.open();
  // The form starts with one khata row, so the first removal is already refused.
  form->removeRowButton()->click();
  EXPECT_EQ(f.snackText(), "At least 1 row required");
  // One row and four more make the limit of five; the next request is refused and must not disturb
  // the "77" typed into the last row.
  for (int i = 0; i < 4; ++i) form->addRowButton()->click();
  QTest::keyClicks(form->khataField(4, "khesra"), "77");
  form->addRowButton()->click();
  EXPECT_EQ(f.snackText(), "Maximum 5 rows allowed");
  EXPECT_EQ(form->form().khataRows().size(), 5);
  EXPECT_EQ(form->form().khataRows()[4].khesra, "77");

  form->addExtraButton(0)->click();
  form->addExtraButton(0)->click();
  // Two extra rows at place 0 and one at place 5 reach the limit of three, which counts the places
  // together. Place 2 is therefore refused although it has none.
  form->addExtraButton(5)->click();
  QTest::keyClicks(form->extraField(5, 0, false), "Halka");
  EXPECT_TRUE(form->removeExtraButton(0)->isVisible());
  form->addExtraButton(2)->click();
  EXPECT_EQ(f.snackText(), "Maximum 3 extra Row can add");
  EXPECT_EQ(form->form().extraRowCount(), 3);
  // Removing one brings the total to two, so the next addition goes through and makes three again.
  form->removeExtraButton(0)->click();
  form->addExtraButton(2)->click();
  EXPECT_EQ(form->form().extraRowCount(), 3);
  // The row at place 5 keeps its label while rows at other places come and go.
  EXPECT_EQ(form->form().extraRows().at(5).first().label, "Halka");
}

TEST(AdvanceReportInputScreen, MakeReportKeepsTheTypedValuesAndFitsTheWindowToThePage) {
  struct Case {
    QSize window;
    QSize after;
    int resizes;
  };
  // Each side grows to at least 450 × 775 and never shrinks: 1280 × 720 needs only height, 1400 ×
  // 900 is left alone without a call, and 400 × 600 grows both ways.
  const Case cases[] = {{{1280, 720}, {1280, 775}, 1}, {{1400, 900}, {1400, 900}, 0}, {{400, 600}, {450, 775}, 1}};
  for (const Case& c : cases) {
    FormEnv f;
    // Set before the report is made, because the fitting starts from the size the window has then.
    f.windows.size_ = c.window;
    AdvanceReportInputScreen* form = f.open();
    QTest::keyClicks(form->valueField("mauja"), "Rampur");
    QTest::keyClicks(form->valueField("mobile"), "98765");
    test::runTask(form->makeReport());
    EXPECT_EQ(f.windows.minimum, QSize(450, 775));
    EXPECT_EQ(f.windows.size_, c.after);
    EXPECT_EQ(f.windows.resizes, c.resizes);
    EXPECT_EQ(f.env.context->preferences().getString("mobile"), QString("98765"));
    // The mauja is kept as a list of strings, while the mobile number is a single one.
    EXPECT_EQ(f.env.context->preferences().getStringList("mauja"), QStringList{"Rampur"});
    EXPECT_NE(f.env.navigator->top(), form);  // the page is open over the form
    f.env.navigator->pop();
    // Carries out the deferred delete of the popped page, since no event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The minimum is given back by a task that may end a little later.
    ScreensEnv::waitUntil([&] { return f.windows.minimum == QSize(450, 500); });
    EXPECT_EQ(f.windows.minimum, QSize(450, 500));  // closing the page gives the usual minimum back
    // Just the minimum returns to its old value; the window keeps the size it was given for the
    // page.
    EXPECT_EQ(f.windows.size_, c.after);
    EXPECT_EQ(form->valueField("mauja")->text(), "Rampur");  // the form kept what was typed
  }
}

TEST(AdvanceReportInputScreen, AWindowThatCannotBeFittedStopsBeforeThePageAndSaysWhy) {
  FormEnv f;
  f.windows.failMinimum = true;
  AdvanceReportInputScreen* form = f.open();
  test::runTask(form->makeReport());
  // The window is fitted before the page is pushed, so a failure there leaves the form on top with
  // its values.
  EXPECT_EQ(f.env.navigator->top(), form);
  EXPECT_TRUE(f.snackText().contains("The window is gone."));
}

}  // namespace
