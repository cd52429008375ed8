/*
 * Builds a form of six text fields and two date buttons, and saves it as a new or an edited
 * record. Typed text lives in the fields and the days in _startDay and _endDay; values() joins
 * them, and refresh() compares the result with _starting to decide the button texts and whether
 * Save can be pressed. Picking a day and saving are coroutines: each has a flag that blocks a
 * second run, and each checks after its wait that the screen still exists before touching it.
 */
#include "ui/work/create_work_screen.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/work/work_form_save.h"
#include "ui/account/account_page.h"
#include "ui/kit/date_picker_dialog.h"
#include "ui/kit/theme.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {

namespace {

QString fieldStyle() {
  return QStringLiteral("QLineEdit { background: %1; border: 1px solid transparent; border-radius: 12px; padding: 10px 12px; }"
                        "QLineEdit:focus { border: 2px solid %2; }")
      .arg(Theme::css(Theme::color(Theme::Role::SectionBackground)), Theme::css(Theme::brand()));
}

QPushButton* dateButton(QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setMinimumHeight(44);
  button->setIcon(Theme::icon(QStringLiteral("calendar_today"), Theme::brand(), 20));
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 12px; padding: 4px 10px; }"
                                       "QPushButton:focus { border: 2px solid %2; }")
                            .arg(Theme::css(Theme::color(Theme::Role::FieldBorder)), Theme::css(Theme::brand())));
  return button;
}

}  // namespace

CreateWorkScreen::CreateWorkScreen(Shell shell, std::optional<nlohmann::json> record, QWidget* parent)
    : QWidget(parent), _shell(shell) {
  setObjectName(QStringLiteral("createWorkScreen"));
  if (record) {
    _editedId = WorkService::recordId(*record);
    // Filled before the fields are made, as it gives both their first texts and the state that
    // refresh() compares against.
    _starting = WorkFormRules::fromRecord(*record);
    _startDay = _starting.start;
    _endDay = _starting.end;
  }
  QWidget* page = buildAccountPage(this, shell, isEditing() ? QStringLiteral("Edit Work") : QStringLiteral("Add Work"), true);
  QFrame* card = addCentredCard(page, QStringLiteral("workFormCard"), 560, Qt::AlignTop);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(20, 18, 20, 20);
  column->setSpacing(12);
  auto* heading = new QLabel(QStringLiteral("Work Details"), card);
  heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px; color: %1; border: none;").arg(Theme::css(Theme::brand())));
  column->addWidget(heading);

  // Both arrays must keep this order: values() and field() rely on the same six positions.
  const char* labels[] = {"Customer Name", "Mobile", "Address", "Work Detail", "Booking Fee", "Remaining Fee"};
  const QString texts[] = {_starting.customerName, _starting.mobile,     _starting.address,
                           _starting.workDetail,   _starting.bookingFee, _starting.remainingFee};
  for (int i = 0; i < 6; ++i) {
    // The text goes in through the constructor, before textChanged is connected; otherwise filling
    // a field would call refresh() while _save and the date buttons do not exist yet.
    auto* field = new QLineEdit(texts[i], card);
    field->setPlaceholderText(QString::fromUtf8(labels[i]));
    field->setAccessibleName(field->placeholderText());
    field->setStyleSheet(fieldStyle());
    if (i == 1) field->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    if (i >= 4) field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(field, &QLineEdit::textChanged, this, &CreateWorkScreen::refresh);
    connect(field, &QLineEdit::returnPressed, this, [this] {
      // Enter obeys the same limit as the button, so it does nothing during a save or when nothing
      // has changed.
      if (_save->isEnabled()) save();
    });
    _fields[i] = field;
  }
  for (int i = 0; i < 4; ++i) column->addWidget(_fields[i]);
  auto* days = new QHBoxLayout;
  _start = dateButton(card);
  _end = dateButton(card);
  days->addWidget(_start, 1);
  days->addWidget(_end, 1);
  column->addLayout(days);
  column->addWidget(_fields[4]);
  column->addWidget(_fields[5]);
  connect(_start, &QPushButton::clicked, this, [this] { pickDay(true); });
  connect(_end, &QPushButton::clicked, this, [this] { pickDay(false); });

  _save = new QPushButton(card);
  _save->setMinimumHeight(46);
  _save->setCursor(Qt::PointingHandCursor);
  _save->setStyleSheet(QStringLiteral("QPushButton { border: 2px solid %1; border-radius: 12px; color: %1; font-weight: bold; }"
                                      "QPushButton:focus { background: %3; }"
                                      "QPushButton:disabled { border-color: %2; color: %2; }")
                           .arg(Theme::css(Theme::brand()), Theme::css(Theme::color(Theme::Role::FaintText)),
                                Theme::css(Theme::color(Theme::Role::BrandTint))));
  connect(_save, &QPushButton::clicked, this, [this] { save(); });
  column->addWidget(_save);
  refresh();
  // Focus waits for the next turn of the event loop, after the constructor and its caller have
  // finished.
  QTimer::singleShot(0, _fields[0], qOverload<>(&QWidget::setFocus));
}

WorkFormRules::Values CreateWorkScreen::values() const {
  return {_fields[0]->text(), _fields[1]->text(), _fields[2]->text(), _fields[3]->text(),
          _fields[4]->text(), _fields[5]->text(), _startDay,          _endDay};
}

void CreateWorkScreen::refresh() {
  const bool changed = WorkFormRules::hasChanged(isEditing(), _starting, values());
  _save->setText(WorkFormRules::saveButtonText(isEditing(), _saving, changed));
  _save->setAccessibleName(_save->text());
  _save->setEnabled(!_saving && changed);
  _start->setText(WorkFormRules::dateButtonText(_startDay, QStringLiteral("Start Date")));
  _end->setText(WorkFormRules::dateButtonText(_endDay, QStringLiteral("End Date")));
  // Once a day is chosen the button shows only the date, so the spoken name adds which of the two
  // days it is.
  _start->setAccessibleName(_startDay ? QStringLiteral("Start Date %1").arg(_start->text()) : _start->text());
  _end->setAccessibleName(_endDay ? QStringLiteral("End Date %1").arg(_end->text()) : _end->text());
}

QCoro::Task<> CreateWorkScreen::pickDay(bool start) {
  if (_picking) co_return;
  _picking = true;
  QPointer<CreateWorkScreen> self(this);
  const std::optional<QDate> day = co_await DatePickerDialog::pick(_shell.overlays, QDate::currentDate(),
                                                                   WorkFormRules::firstDay(), WorkFormRules::lastDay());
  // The screen may have been destroyed while the picker was open, so no member is touched before
  // this check.
  if (!self) co_return;
  _picking = false;
  // Without a picked day the earlier choice stays.
  if (day) (start ? _startDay : _endDay) = *day;
  refresh();
  (start ? _start : _end)->setFocus();
}

QCoro::Task<> CreateWorkScreen::save() {
  if (_saving) co_return;
  const WorkFormRules::Values now = values();
  // Checked before _saving is set, so this early return leaves the form usable.
  if (!now.start || !now.end) {
    _shell.overlays.showSnackBar(QString::fromUtf8(WorkFormRules::kMissingDates));
    co_return;
  }
  _saving = true;
  refresh();
  QPointer<CreateWorkScreen> self(this);
  // A copy held by the coroutine, because _shell goes away with the screen if that is destroyed
  // during the wait.
  Shell shell = _shell;
  const WorkFormSave::Outcome outcome =
      co_await WorkFormSave::run(shell.context.works(), _editedId, WorkFormRules::input(now), QDateTime::currentDateTime());
  switch (outcome) {
    case WorkFormSave::Outcome::Saved:
      shell.overlays.showSnackBar(QString::fromUtf8(WorkFormRules::kSaved));
      // The message shows even if the screen has gone, but pop() runs only while it exists, or it
      // could close a different page. _saving stays true, so Save cannot be pressed again on the
      // way out.
      if (self) shell.navigator.pop();
      co_return;
    case WorkFormSave::Outcome::NoId:
      shell.overlays.showSnackBar(QString::fromUtf8(WorkFormRules::kNoId), Theme::color(Theme::Role::Error));
      break;
    case WorkFormSave::Outcome::Failed:
      shell.overlays.showSnackBar(QString::fromUtf8(WorkFormRules::kFailed), Theme::color(Theme::Role::Error));
      break;
  }
  if (!self) co_return;
  // Only an unsuccessful save gets here: the fields stay as typed and Save can be pressed again.
  _saving = false;
  refresh();
}

}  // namespace zemlora
