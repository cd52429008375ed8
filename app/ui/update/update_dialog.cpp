/*
 * Runs the update check and shows its result as a dialog. The check is a coroutine that fetches a
 * prompt, waits out the prompt's delay and then puts the dialog up through the overlay host. From
 * there the buttons take over: "Later" closes the overlay entry through a signal, while "Update"
 * opens the address and leaves the dialog up.
 */
#include "ui/update/update_dialog.h"

#include <chrono>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "core/async/pause.h"
#include "terrawick/plugins/url_launcher.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {

namespace {

// The address is taken by value because the coroutine may still be suspended after the caller has
// returned. The caller drops the task, so a failure has to be caught here; nobody would receive
// it.
QCoro::Task<> launch(terrawick::plugins::UrlLauncher* launcher, QUrl url) {
  try {
    // Without a launcher plugin the press simply has no effect.
    if (launcher) co_await launcher->launch(url);
  } catch (const std::exception&) {
    // An address that cannot be opened does nothing; the dialog stays.
  }
}

}  // namespace

// The prompt is moved into the member first, so the body must read _prompt; the parameter is
// already emptied.
UpdateDialog::UpdateDialog(Shell shell, UpdateChecker::Prompt prompt, QWidget* parent)
    : QWidget(parent), _shell(shell), _prompt(std::move(prompt)) {
  setObjectName(QStringLiteral("updateDialog"));
  // Read once: the dialog keeps the language it came up in.
  const Language language = shell.context.language().language();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 22, 24, 16);
  layout->setSpacing(14);
  auto* title = new QLabel(AppText::updateRequired(language), this);
  title->setObjectName(QStringLiteral("updateTitle"));
  title->setWordWrap(true);
  QFont titleFont = title->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
  titleFont.setBold(true);
  title->setFont(titleFont);
  layout->addWidget(title);
  // Hindi gets its own message; any other language falls back to the English one.
  auto* message = new QLabel(language == Language::Hindi ? _prompt.messageHi : _prompt.messageEn, this);
  message->setObjectName(QStringLiteral("updateMessage"));
  message->setWordWrap(true);
  message->setTextFormat(Qt::PlainText);  // the configuration's text, never markup
  // An empty message is hidden, so the layout leaves no gap between title and buttons.
  message->setVisible(!message->text().isEmpty());
  layout->addWidget(message);

  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  // When the update is forced, _later stays null, so users of laterButton() must check it.
  if (!_prompt.forced) {
    _later = new QPushButton(AppText::updateLater(language), this);
    _later->setObjectName(QStringLiteral("updateLater"));
    _later->setAccessibleName(_later->text());
    _later->setCursor(Qt::PointingHandCursor);
    connect(_later, &QPushButton::clicked, this, &UpdateDialog::laterPressed);
    actions->addWidget(_later);
  }
  _update = new QPushButton(AppText::updateNow(language), this);
  _update->setObjectName(QStringLiteral("updateNow"));
  _update->setAccessibleName(_update->text());
  _update->setCursor(Qt::PointingHandCursor);
  _update->setDefault(true);
  connect(_update, &QPushButton::clicked, this, &UpdateDialog::openUpdateAddress);
  actions->addWidget(_update);
  layout->addLayout(actions);
}

// An address that openableUrl turns down yields no value, and the press then does nothing.
void UpdateDialog::openUpdateAddress() {
  // Only http and https: the address comes from a remote document.
  if (const std::optional<QUrl> url = UpdateChecker::openableUrl(_prompt.updateUrl))
    launch(_shell.context.plugins().get<terrawick::plugins::UrlLauncher>(), *url);
}

// The overlay gets the opposite of forced. The connection is made in both cases, but a forced
// dialog has no "Later" button to set it off.
OverlayEntry* UpdateDialog::show(Shell shell, const UpdateChecker::Prompt& prompt) {
  auto* dialog = new UpdateDialog(shell, prompt);
  OverlayEntry* entry = shell.overlays.showDialog(dialog, !prompt.forced);
  connect(dialog, &UpdateDialog::laterPressed, entry, &OverlayEntry::close);
  return entry;
}

QCoro::Task<> UpdateDialog::checkForUpdate(Shell shell) {
  // The overlay host lives as long as the window; the context as long as the program.
  QPointer<OverlayHost> overlays(&shell.overlays);
  // A local of the coroutine, so the checker stays alive while check() is suspended.
  UpdateChecker checker(shell.context.preferences(), shell.context.http(), shell.context.settings(),
                        shell.context.hostInfo().installedVersion());
  const std::optional<UpdateChecker::Prompt> prompt = co_await checker.check();
  if (!prompt) co_return;
  if (prompt->delaySeconds > 0) {
    co_await Pause(std::chrono::seconds(prompt->delaySeconds));
  }
  // The window may have closed during the fetch or the delay. The pointer is then null, and
  // showing the dialog would use a destroyed host.
  if (!overlays) co_return;
  show(shell, *prompt);
}

}  // namespace zemlora
