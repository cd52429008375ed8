/*
 * Shows the money in a list of work records as summary boxes, a bar chart and a total, and lets
 * the user change the mode and the date range. The records are held in _works and the choices in
 * _state; setWorks(), setMode() and a picked range each change one of these and then call
 * refresh(), which works out the figures again and hands them to the labels and the chart. The
 * chart reports a chosen period by its index, and showPeriod() looks that up in the chart's own
 * data. The range picker and the period details share _dialog, so one blocks the other while it is
 * open.
 */
#include "ui/work/custom_analytics.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/kit/theme.h"
#include "ui/shell/overlay_host.h"
#include "ui/work/analytics_chart.h"
#include "ui/work/date_range_dialog.h"

namespace zemlora {

namespace {

// How long after a mode change new records still skip the bar animation; a little longer than the
// chart's own 250 ms.
constexpr int kSwitchingMs = 300;

// One row of the money table. The member pointers let the legend and the details dialog loop over
// the same list, so a new kind of money needs only a new entry in kSources.
struct Source {
  const char* name;
  Theme::Role color;
  double WorkAnalytics::Bucket::*amount;
  int WorkAnalytics::Bucket::*count;
};

const Source kSources[] = {
    {"Booking", Theme::Role::ChartBooking, &WorkAnalytics::Bucket::booking, &WorkAnalytics::Bucket::bookingCount},
    {"Paid", Theme::Role::ChartPaid, &WorkAnalytics::Bucket::paid, &WorkAnalytics::Bucket::paidCount},
    {"Udhar", Theme::Role::ChartUdhar, &WorkAnalytics::Bucket::udhar, &WorkAnalytics::Bucket::udharCount},
};

// Plain text keeps Qt from reading a text that looks like markup as rich text.
QLabel* plain(const QString& text = {}) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLabel* swatch(const QColor& color, int size = 12) {
  QPixmap square(size, size);
  square.fill(color);
  auto* label = new QLabel;
  label->setPixmap(square);
  return label;
}

QFrame* card(const QString& objectName) {
  auto* frame = new QFrame;
  frame->setObjectName(objectName);
  // The rule names the object because QLabel is itself a QFrame: a bare QFrame selector would also
  // draw the border and background around each label inside the card.
  frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid %2; border-radius: 12px; }")
                           .arg(objectName, Theme::css(Theme::color(Theme::Role::CardBorder))));
  return frame;
}

// A small title over a rupee amount.
QFrame* summaryBox(const QString& title, QLabel** amount) {
  // The labels are made without a parent; adding them to this layout makes them children of the
  // box, which then owns them. The caller gets the amount label through the pointer, to fill it
  // later.
  QFrame* box = card(QStringLiteral("analyticsBox"));
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->setSpacing(2);
  QLabel* caption = plain(title);
  caption->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(Theme::css(Theme::color(Theme::Role::MutedText))));
  *amount = plain();
  (*amount)->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
  layout->addWidget(caption);
  layout->addWidget(*amount);
  return box;
}

const char* modeName(WorkAnalytics::Mode mode) {
  switch (mode) {
    case WorkAnalytics::Mode::Daily:
      return "Daily";
    case WorkAnalytics::Mode::Weekly:
      return "Weekly";
    case WorkAnalytics::Mode::Monthly:
      return "Monthly";
    case WorkAnalytics::Mode::Yearly:
      return "Yearly";
  }
  // Reached only by a value outside the four modes.
  return "";
}

}  // namespace

CustomAnalytics::CustomAnalytics(Shell shell, QWidget* parent)
    : QWidget(parent), _shell(shell), _state(QDate::currentDate()) {
  setObjectName(QStringLiteral("customAnalytics"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(12);

  auto* boxes = new QHBoxLayout;
  boxes->addWidget(summaryBox(QStringLiteral("Today"), &_today));
  boxes->addWidget(summaryBox(QStringLiteral("Total Booking"), &_totalBooking));
  boxes->addWidget(summaryBox(QStringLiteral("Total Paid"), &_totalPaid));
  column->addLayout(boxes);

  auto* modes = new QHBoxLayout;
  modes->setSpacing(8);
  // The buttons are not an exclusive group; refresh() decides which one is checked.
  for (Mode mode : {Mode::Daily, Mode::Weekly, Mode::Monthly, Mode::Yearly}) {
    auto* button = new QPushButton(QString::fromLatin1(modeName(mode)), this);
    button->setObjectName(QStringLiteral("analyticsMode"));
    button->setCheckable(true);
    button->setMinimumHeight(34);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: black; font-weight: bold; border: none;"
                                         " border-radius: 8px; padding: 4px 10px; }"
                                         "QPushButton:checked { background: %2; color: white; }"
                                         "QPushButton:focus { border: 2px solid %3; }")
                              .arg(Theme::css(Theme::color(Theme::Role::TrackOff)), Theme::css(Theme::color(Theme::Role::ChartPaid)),
                                   Theme::css(Theme::color(Theme::Role::BrandDeep))));
    // A click toggles a checkable button by itself, so pressing the current mode would uncheck it.
    // setMode() ends in refresh(), which sets the checks from _state again, so exactly one button
    // stays lit.
    connect(button, &QPushButton::clicked, this, [this, mode] { setMode(mode); });
    _modeButtons.insert(static_cast<int>(mode), button);
    modes->addWidget(button, 1);
  }
  column->addLayout(modes);

  auto* legend = new QHBoxLayout;
  legend->setSpacing(6);
  // The same names and colours appear again in the details dialog, as both come from kSources.
  for (const Source& source : kSources) {
    legend->addWidget(swatch(Theme::color(source.color)));
    legend->addWidget(plain(QString::fromLatin1(source.name)));
    legend->addSpacing(12);
  }
  legend->addStretch(1);
  column->addLayout(legend);

  _chart = new AnalyticsChart(this);
  // The index sent here is a position in chart()->data(), which is why showPeriod() reads that
  // list and does not compute a new one.
  connect(_chart, &AnalyticsChart::periodActivated, this, &CustomAnalytics::showPeriod);
  column->addWidget(_chart);

  _rangeButton = new QPushButton(this);
  _rangeButton->setObjectName(QStringLiteral("analyticsRange"));
  _rangeButton->setLayoutDirection(Qt::RightToLeft);  // the drop-down arrow after the text
  _rangeButton->setIcon(Theme::icon(QStringLiteral("arrow_drop_down"), Theme::nearBlack(), 24));
  _rangeButton->setMinimumHeight(40);
  _rangeButton->setCursor(Qt::PointingHandCursor);
  _rangeButton->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 8px; padding: 4px 12px;"
                                             " background: white; text-align: left; }"
                                             "QPushButton:focus { border: 2px solid %2; }")
                                  .arg(Theme::css(Theme::color(Theme::Role::FieldBorder)), Theme::css(Theme::brand())));
  connect(_rangeButton, &QPushButton::clicked, this, &CustomAnalytics::pickRange);
  column->addWidget(_rangeButton);

  QFrame* earning = card(QStringLiteral("analyticsEarning"));
  auto* earningLayout = new QVBoxLayout(earning);
  earningLayout->setContentsMargins(16, 12, 16, 12);
  earningLayout->setSpacing(4);
  QLabel* earningTitle = plain(QStringLiteral("Total Earning"));
  earningTitle->setStyleSheet(QStringLiteral("font-weight: bold;"));
  _totalEarning = plain();
  _totalEarning->setStyleSheet(
      QStringLiteral("color: %1; font-weight: bold; font-size: 28px;").arg(Theme::css(Theme::color(Theme::Role::ChartPaid))));
  _earningRange = plain();
  _earningRange->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(Theme::css(Theme::color(Theme::Role::FaintText))));
  earningLayout->addWidget(earningTitle);
  earningLayout->addWidget(_totalEarning);
  earningLayout->addWidget(_earningRange);
  column->addWidget(earning);
  column->addStretch(1);

  // Tab goes from the last mode button to the chart and then to the range button, the order in
  // which they stand on the page.
  setTabOrder(_modeButtons.value(static_cast<int>(Mode::Yearly)), _chart);
  setTabOrder(_chart, _rangeButton);
  // The first fill needs every label, the chart and the range button in place. The bars have
  // nothing to grow from yet, so it runs without animation.
  refresh(false);
}

void CustomAnalytics::setWorks(const nlohmann::json& works) {
  // Anything but an array, such as a JSON null, counts as an empty list, so the calculations can
  // rely on getting an array.
  _works = works.is_array() ? works : nlohmann::json::array();
  refresh(!_switching);
}

void CustomAnalytics::setMode(Mode mode) {
  // While the mode changes the bars take their new heights at once.
  _switching = true;
  _state.setMode(mode);
  refresh(false);
  // The timer belongs to this widget, so it does not fire once the widget is destroyed.
  QTimer::singleShot(kSwitchingMs, this, [this] { _switching = false; });
}

// The one place that writes figures to the page. The range totals, the total earning and the chart
// all use the same `data`, so they agree with each other; today's figure is worked out from the
// full list of records instead.
void CustomAnalytics::refresh(bool animate) {
  const auto data = _state.data(_works);
  _today->setText(WorkAnalytics::rupees(_state.todayEarning(_works)));
  _totalBooking->setText(WorkAnalytics::rupees(WorkAnalytics::total(data, &WorkAnalytics::Bucket::booking)));
  _totalPaid->setText(WorkAnalytics::rupees(WorkAnalytics::total(data, &WorkAnalytics::Bucket::paid)));
  _totalEarning->setText(WorkAnalytics::rupees(WorkAnalytics::totalEarning(data)));
  // Each spoken name repeats the caption, since the label's own text is a bare amount.
  _today->setAccessibleName(QStringLiteral("Today ") + _today->text());
  _totalBooking->setAccessibleName(QStringLiteral("Total Booking ") + _totalBooking->text());
  _totalPaid->setAccessibleName(QStringLiteral("Total Paid ") + _totalPaid->text());
  _totalEarning->setAccessibleName(QStringLiteral("Total Earning ") + _totalEarning->text());

  const QString range = _state.rangeText();
  _rangeButton->setText(range);
  _rangeButton->setAccessibleName(QStringLiteral("Date range: ") + range);
  _earningRange->setText(range);
  for (auto it = _modeButtons.cbegin(); it != _modeButtons.cend(); ++it)
    it.value()->setChecked(it.key() == static_cast<int>(_state.mode()));
  // The chart comes last and gets the mode together with the data, as the meaning of a period's
  // key depends on the mode.
  _chart->setData(data, _state.mode(), animate);
}

// A dialog that is already closing counts as closed, so the next one can open without waiting for
// it to finish. The pointer turns null by itself once the entry is destroyed.
bool CustomAnalytics::dialogOpen() const { return _dialog && !_dialog->isClosing(); }

void CustomAnalytics::pickRange() {
  if (dialogOpen()) return;
  auto* picker = new DateRangeDialog(_state.range(), _state.earliestPickable(), _state.latestPickable());
  _dialog = _shell.overlays.showDialog(picker, true);
  // Focus moves only after the dialog is shown, so the arrow keys work on the calendar at once.
  picker->calendar()->setFocus(Qt::OtherFocusReason);
  // The picker only reports its result and does not close itself. The new range is applied first
  // and the dialog closed after; cancelling closes it with the range unchanged.
  connect(picker, &DateRangeDialog::picked, this, [this](WorkAnalytics::Range range) {
    _state.setRange(range);
    refresh(true);
    if (_dialog) _dialog->close();
  });
  connect(picker, &DateRangeDialog::cancelled, this, [this] {
    if (_dialog) _dialog->close();
  });
  // Keyboard focus returns to the button that opened the dialog, however it was closed. The
  // guarded pointer covers a page destroyed while the dialog was open.
  connect(_dialog, &OverlayEntry::closed, _rangeButton, [button = QPointer<QPushButton>(_rangeButton)] {
    if (button) button->setFocus(Qt::OtherFocusReason);
  });
}

void CustomAnalytics::showPeriod(int index) {
  const auto& data = _chart->data();
  // An index outside the data is ignored: with 7 periods, 0 to 6 pass and -1 or 7 do nothing.
  if (index < 0 || index >= static_cast<int>(data.size()) || dialogOpen()) return;
  const auto& period = data[index];

  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("periodDetails"));
  // The mode is needed to turn the period's key into a title, and the title also serves as the
  // dialog's spoken name.
  const QString title = QStringLiteral("Date: ") + WorkAnalytics::periodTitle(_state.mode(), period.key);
  content->setAccessibleName(title);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(20, 16, 20, 12);
  QLabel* heading = plain(title);
  heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
  layout->addWidget(heading);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(8);
  const char* headers[] = {"Source", "Amount", "Work"};
  for (int column = 0; column < 3; ++column) {
    QLabel* header = plain(QString::fromLatin1(headers[column]));
    header->setStyleSheet(QStringLiteral("font-weight: bold;"));
    grid->addWidget(header, 0, column);
  }
  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::HLine);
  divider->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::color(Theme::Role::Divider))));
  // Row 0 holds the headers and row 1 this line across all three columns, so the sources start at
  // row 2.
  grid->addWidget(divider, 1, 0, 1, 3);
  int row = 2;
  for (const Source& source : kSources) {
    auto* name = new QHBoxLayout;
    name->setSpacing(6);
    name->addWidget(swatch(Theme::color(source.color)));
    QLabel* label = plain(QString::fromLatin1(source.name));
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(Theme::css(Theme::color(source.color))));
    name->addWidget(label);
    name->addStretch(1);
    grid->addLayout(name, row, 0);
    // The member pointer picks the field for this row: for Paid the amount is period.bucket.paid
    // and the count period.bucket.paidCount.
    QLabel* amount = plain(WorkAnalytics::rupees(period.bucket.*source.amount));
    // The object name tells the cells apart, for example amountPaid and countPaid.
    amount->setObjectName(QStringLiteral("amount") + QString::fromLatin1(source.name));
    QLabel* count = plain(QString::number(period.bucket.*source.count));
    count->setObjectName(QStringLiteral("count") + QString::fromLatin1(source.name));
    amount->setAccessibleName(QString::fromLatin1(source.name) + QLatin1Char(' ') + amount->text());
    count->setAccessibleName(QString::fromLatin1(source.name) + QStringLiteral(" work ") + count->text());
    grid->addWidget(amount, row, 1);
    grid->addWidget(count, row, 2);
    ++row;
  }
  layout->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* close = new QPushButton(QStringLiteral("Close"));
  close->setObjectName(QStringLiteral("periodClose"));
  close->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: bold; border: none; padding: 6px 14px; }"
                                      "QPushButton:focus { background: %2; border-radius: 8px; }")
                           .arg(Theme::css(Theme::brand()), Theme::css(Theme::color(Theme::Role::BrandTint))));
  buttons->addWidget(close);
  layout->addLayout(buttons);

  _dialog = _shell.overlays.showDialog(content, true);
  connect(close, &QPushButton::clicked, _dialog, &OverlayEntry::close);
  // Focus goes back to the chart, so the user can carry on with Left and Right from the same bar.
  connect(_dialog, &OverlayEntry::closed, _chart, [chart = QPointer<AnalyticsChart>(_chart)] {
    if (chart) chart->setFocus(Qt::OtherFocusReason);
  });
}

}  // namespace zemlora
