/*
 * Lets the user choose two reminder times and saves them. The chosen times and the saving flag
 * live in _times, and refresh() derives the lists and the button from it, so a change to _times
 * has to be followed by refresh(). save() starts a coroutine that may outlive the screen; on
 * success it ends in leave(). The closed signal goes out once, from leave() or else from the
 * destructor.
 */
#include "ui/work/work_notification_settings.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/work/work_service.h"
#include "platform/preference_store.h"
#include "ui/account/account_page.h"
#include "ui/kit/theme.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {

namespace {

QLabel* plain(const QString& text) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A small turning arc: the button's icon while it saves.
QIcon spinnerIcon(int angle, const QColor& color) {
  const qreal ratio = 2;
  // The pixmap has 36 x 36 real pixels but is drawn in 18 x 18 logical ones, which keeps the arc
  // sharp on dense displays.
  QPixmap pixmap(QSize(18, 18) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise. The minus sign makes a
  // growing angle turn clockwise: 30 degrees starts at -480. The span of 270 degrees leaves a
  // quarter open, so the turning can be seen.
  painter.drawArc(QRectF(2, 2, 14, 14), -angle * 16, 270 * 16);
  return QIcon(pixmap);
}

QComboBox* choiceList(const QString& label, const QStringList& choices) {
  auto* list = new QComboBox;
  list->addItems(choices);
  list->setAccessibleName(label);
  list->setMinimumHeight(38);
  return list;
}

}  // namespace

WorkNotificationSettings::WorkNotificationSettings(Shell shell, QWidget* parent)
    : QWidget(parent),
      _shell(shell),
      _works(std::make_shared<WorkService>(shell.context.http(), shell.context.appConfig(), shell.context.sessionTokens(),
                                           shell.context.preferences())) {
  setObjectName(QStringLiteral("workNotificationSettings"));
  QWidget* page = buildAccountPage(this, shell, QStringLiteral("Reminders"), true);
  QFrame* card = addCentredCard(page, QStringLiteral("reminderCard"), 520, Qt::AlignTop);
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(20, 18, 20, 20);
  layout->setSpacing(10);

  QLabel* heading = plain(QStringLiteral("Reminder Settings"));
  heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px; color: %1;").arg(Theme::css(Theme::brand())));
  layout->addWidget(heading);

  _morning = choiceList(QStringLiteral("Today Reminder"), ReminderTimes::morningChoices());
  _evening = choiceList(QStringLiteral("Tomorrow Reminder"), ReminderTimes::eveningChoices());
  for (auto [label, list] : {std::pair{"Today Reminder", _morning}, std::pair{"Tomorrow Reminder", _evening}}) {
    QLabel* caption = plain(QString::fromLatin1(label));
    caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    caption->setBuddy(list);
    layout->addSpacing(4);
    layout->addWidget(caption);
    layout->addWidget(list);
  }
  // Only the user's choice changes a time: showing the first entry for an unlisted time does not.
  connect(_morning, &QComboBox::activated, this, [this](int index) {
    // A text that does not parse leaves the time as it was, and refresh() then sets the list back
    // to match it.
    if (const auto time = ReminderTimes::parse(_morning->itemText(index))) _times.setMorning(*time);
    refresh();
  });
  connect(_evening, &QComboBox::activated, this, [this](int index) {
    if (const auto time = ReminderTimes::parse(_evening->itemText(index))) _times.setEvening(*time);
    refresh();
  });

  _save = new QPushButton;
  _save->setObjectName(QStringLiteral("reminderSave"));
  _save->setMinimumHeight(44);
  _save->setStyleSheet(QStringLiteral("QPushButton { border: 1.5px solid %1; border-radius: 10px; color: %1; font-weight: bold;"
                                      " background: white; }"
                                      "QPushButton:focus { background: %2; }"
                                      "QPushButton:disabled { border-color: %3; color: %3; background: %4; }")
                           .arg(Theme::css(Theme::brand()), Theme::css(Theme::color(Theme::Role::BrandTint)),
                                Theme::css(Theme::color(Theme::Role::FaintText)),
                                Theme::css(Theme::color(Theme::Role::PlaceholderSurface))));
  connect(_save, &QPushButton::clicked, this, &WorkNotificationSettings::save);
  layout->addSpacing(8);
  layout->addWidget(_save);

  _spinner = new QTimer(this);
  _spinner->setInterval(80);
  connect(_spinner, &QTimer::timeout, this, [this] {
    // Twelve steps of 30 degrees at 80 ms each make one turn in just under a second.
    _spinAngle = (_spinAngle + 30) % 360;
    _save->setIcon(spinnerIcon(_spinAngle, Theme::color(Theme::Role::FaintText)));
  });

  // The preferences are in memory: the stored times are read at once.
  _times.load(shell.context.preferences());
  refresh();
  setFocusProxy(_morning);  // the navigator focuses the screen it shows: the first field
}

WorkNotificationSettings::~WorkNotificationSettings() {
  // Covers the ways out that bypass leave(), such as the screen being deleted by its owner. The
  // signal still reaches its receivers here, because the connections are cut later, in the QObject
  // destructor.
  if (!_closedSent) emit closed();
}

void WorkNotificationSettings::refresh() {
  // Setting the index from code does not emit activated, so this does not come back as a user's
  // choice and cannot loop.
  _morning->setCurrentIndex(ReminderTimes::shownChoice(_times.morning(), ReminderTimes::morningChoices()));
  _evening->setCurrentIndex(ReminderTimes::shownChoice(_times.evening(), ReminderTimes::eveningChoices()));
  if (_times.isSaving()) {
    _save->setText(QStringLiteral("Saving Please wait..."));
    _save->setEnabled(false);
    // Starting a running timer again would restart its interval, so repeated refreshes could hold
    // the arc still.
    if (!_spinner->isActive()) _spinner->start();
    // Shows the arc at once instead of after the first tick.
    _save->setIcon(spinnerIcon(_spinAngle, Theme::color(Theme::Role::FaintText)));
  } else {
    _spinner->stop();
    _save->setIcon(QIcon());
    const bool changed = _times.hasChanged();
    _save->setText(changed ? QStringLiteral("Save Settings") : QStringLiteral("No Changes"));
    _save->setEnabled(changed);
  }
  _save->setAccessibleName(_save->text());
}

void WorkNotificationSettings::save() {
  // save() is public, so a disabled button alone does not keep out a second call or one without
  // changes.
  if (_times.isSaving() || !_times.hasChanged()) return;
  // The lists stay usable while the request runs. These copies make sure that markStored() later
  // records what was sent, not what is chosen by then.
  const ReminderTimes::Time morning = _times.morning();
  const ReminderTimes::Time evening = _times.evening();
  _times.setSaving(true);
  refresh();
  // The task holds the service; this screen may be gone when the answer comes.
  [](QPointer<WorkNotificationSettings> self, std::shared_ptr<WorkService> works, platform::PreferenceStore& preferences,
     OverlayHost& overlays, ReminderTimes::Time morning, ReminderTimes::Time evening) -> QCoro::Task<> {
    // What is needed after the wait comes in as parameters, which live in the coroutine's frame;
    // captures would die with the temporary lambda. The preferences and the overlay host are
    // references and have to outlive the request.
    const bool saved = co_await ReminderTimes::save(*works, preferences, morning, evening);
    // The pointer turns null when the screen is deleted; the answer is then dropped without a
    // message.
    if (!self) co_return;
    self->_times.setSaving(false);
    // After a failure the times are not marked as stored, so the change still counts as unsaved
    // and the user can try again.
    if (saved) self->_times.markStored(morning, evening);
    self->refresh();
    overlays.showSnackBar(saved ? QStringLiteral("Saved ✅") : QStringLiteral("Failed ❌"));
    // This comes last because leaving may delete the screen.
    if (saved) self->leave();
  }(this, _works, _shell.context.preferences(), _shell.overlays, morning, evening);
}

void WorkNotificationSettings::leave() {
  // Set before the signal, so the destructor does not send it a second time.
  _closedSent = true;
  emit closed();
  // The answer can come while another screen lies on top; popping then would remove that one
  // instead.
  if (_shell.navigator.top() == this) _shell.navigator.pop();
}

}  // namespace zemlora
