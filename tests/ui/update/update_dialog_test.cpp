/*
 * Opens the update dialog from a hand-made prompt, forced or optional, and checks what closes it,
 * which addresses its Update button passes on and which language it shows. The call that shows it
 * returns an overlay entry, and the dialog itself is that entry's content. The environment's
 * launcher keeps a list of launched addresses, which the tests compare with what they expect.
 */
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "shell_env.h"
#include "ui/update/update_dialog.h"

namespace zemlora {
namespace {

// Both messages are filled in and differ, so the text on screen tells which language was used.
UpdateChecker::Prompt prompt(bool forced, QString url = "https://zemlora.in/download") {
  UpdateChecker::Prompt p;
  p.updateUrl = std::move(url);
  p.forced = forced;
  p.messageEn = "A new version is out.";
  p.messageHi = "Naya sanskaran";
  return p;
}

// An entry that is still fading out already counts as closed, so no test has to wait for its
// deletion.
bool isOpen(const QPointer<OverlayEntry>& entry) { return entry && !entry->isClosing(); }

TEST(UpdateDialog, NotForcedItClosesByLaterEscapeOrAClickBeside) {
  enum class Close { Later, Escape, OutsideClick };
  // Each way of closing needs its own environment, because it uses up the dialog.
  for (Close how : {Close::Later, Close::Escape, Close::OutsideClick}) {
    test::ShellEnv env;
    QPointer<OverlayEntry> entry = UpdateDialog::show(env.shell(), prompt(false));
    auto* dialog = qobject_cast<UpdateDialog*>(entry->content());
    ASSERT_NE(dialog->laterButton(), nullptr);
    EXPECT_EQ(dialog->laterButton()->accessibleName(), "Later");
    EXPECT_EQ(dialog->updateButton()->accessibleName(), "Update");
    if (how == Close::Later) QTest::mouseClick(dialog->laterButton(), Qt::LeftButton);
    // Sent to the button, not the entry: a key the button does not handle travels up through its
    // parents.
    if (how == Close::Escape) QTest::keyClick(dialog->updateButton(), Qt::Key_Escape);
    // In the entry's coordinates this is the top left corner, beside the card.
    if (how == Close::OutsideClick) QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(isOpen(entry)) << int(how);
  }
}

TEST(UpdateDialog, ForcedItHasNoLaterAndNothingClosesIt) {
  test::ShellEnv env;
  QPointer<OverlayEntry> entry = UpdateDialog::show(env.shell(), prompt(true));
  auto* dialog = qobject_cast<UpdateDialog*>(entry->content());
  // The button is null here, so callers have to check before using it.
  EXPECT_EQ(dialog->laterButton(), nullptr);
  QTest::keyClick(dialog->updateButton(), Qt::Key_Escape);
  // Escape is tried from inside the dialog and on the entry itself, then a click beside it and a
  // press on Update. One check after all four is enough, since an entry that closed would not open
  // again.
  QTest::keyClick(entry, Qt::Key_Escape);
  QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
  EXPECT_TRUE(isOpen(entry));
  EXPECT_EQ(env.launcher.launched, QStringList{"https://zemlora.in/download"});
}

TEST(UpdateDialog, UpdateOpensOnlyWebAddressesAndStaysOpen) {
  const struct {
    const char* url;
    const char* opened;  // empty: nothing
  } cases[] = {
      {"https://zemlora.in/download", "https://zemlora.in/download"},
      {"http://zemlora.in/d", "http://zemlora.in/d"},
      {"file:///usr/bin/xterm", ""},
      {"javascript:alert(1)", ""},
      {"not an address", ""},
  };
  for (const auto& c : cases) {
    test::ShellEnv env;
    QPointer<OverlayEntry> entry = UpdateDialog::show(env.shell(), prompt(false, c.url));
    QTest::mouseClick(qobject_cast<UpdateDialog*>(entry->content())->updateButton(), Qt::LeftButton);
    // Looks at the first character: an empty string must give an empty list, not a list holding
    // one empty string.
    EXPECT_EQ(env.launcher.launched, *c.opened ? QStringList{c.opened} : QStringList{}) << c.url;
    EXPECT_TRUE(isOpen(entry)) << c.url;
  }
}

TEST(UpdateDialog, KeepsTheLanguageItCameUpIn) {
  test::ShellEnv env;
  env.context->language().toggleLanguage();  // Hindi
  QPointer<OverlayEntry> entry = UpdateDialog::show(env.shell(), prompt(false));
  // Collects the texts afresh on each call, so comparing two results catches a label or button
  // that changed in between.
  auto texts = [&] {
    QStringList all;
    for (auto* label : entry->findChildren<QLabel*>()) all << label->text();
    for (auto* button : entry->findChildren<QPushButton*>()) all << button->text();
    return all;
  };
  const QStringList hindi = texts();
  EXPECT_TRUE(hindi.contains(AppText::updateRequired(Language::Hindi)));
  EXPECT_TRUE(hindi.contains("Naya sanskaran"));
  EXPECT_TRUE(hindi.contains(AppText::updateLater(Language::Hindi)));
  env.context->language().toggleLanguage();
  // The whole list is compared, so one text following the second toggle would fail the test.
  EXPECT_EQ(texts(), hindi);
}

}  // namespace
}  // namespace zemlora
