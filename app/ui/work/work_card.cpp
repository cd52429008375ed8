/*
 * Builds the widgets of a work card once, in the constructor, and from then on refills them:
 * setRecord() copies a record's fields into the same labels, icons and switches, and paintEvent()
 * draws the frame and a shadow whose colour follows the paid flag setRecord() stored. A click
 * leaves the card as it was and goes out as a signal with the id of the record shown last. The new
 * look comes with the next setRecord() call, so whoever handles the signals has to bring the
 * changed record back.
 */
#include "ui/work/work_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/work/work_list_rules.h"
#include "core/work/work_record.h"
#include "ui/kit/theme.h"
#include "ui/kit/toggle_switch.h"

namespace zemlora {

namespace {

constexpr int kShadow = 6;  // room around the card for its shadow
constexpr qreal kRadius = 14;

// Plain text keeps markup in a record's field from being rendered. Word wrap makes the label's
// height depend on its width, and the layout passes this on to the card, which is how the delegate
// can ask for the height of a row.
QLabel* plain(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  return label;
}

QLabel* bold(const QString& text, QWidget* parent) {
  auto* label = plain(parent);
  label->setText(text);
  // A caption stays on one line, so the value beside it gets the rest of the row and does the
  // wrapping.
  label->setWordWrap(false);
  label->setStyleSheet(QStringLiteral("font-weight: bold;"));
  return label;
}

QLabel* icon(const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(Theme::icon(name, Theme::brand(), 18).pixmap(18, 18));
  // The fixed column is a little wider than the 18 px picture, so the texts of all icon rows start
  // at the same x.
  label->setFixedWidth(22);
  label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  return label;
}

QToolButton* tool(const QString& accessibleName, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setAccessibleName(accessibleName);
  button->setToolTip(accessibleName);
  button->setCursor(Qt::PointingHandCursor);
  button->setIconSize(QSize(22, 22));
  return button;
}

QFrame* divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::css(Theme::color(Theme::Role::Divider))));
  return line;
}

// An icon before a text that wraps.
QHBoxLayout* iconRow(const QString& iconName, QLabel* text, QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->addWidget(icon(iconName, parent));
  row->addWidget(text, 1);
  return row;
}

QHBoxLayout* switchRow(const QString& label, ToggleSwitch* toggle, QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->addWidget(bold(label, parent), 1);
  row->addWidget(toggle);
  return row;
}

}  // namespace

WorkCard::WorkCard(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("workCard"));
  setAutoFillBackground(false);
  auto* column = new QVBoxLayout(this);
  // The margins count from the widget's edge, not from the painted card: on the left 6 + 14 = 20
  // px, which leaves 14 px inside the border.
  column->setContentsMargins(kShadow + 14, kShadow + 8, kShadow + 10, kShadow + 8);
  column->setSpacing(4);

  auto* header = new QHBoxLayout;
  header->addWidget(bold(QStringLiteral("Name: "), this));
  _name = plain(this);
  header->addWidget(_name, 1);
  _verified = new QLabel(this);
  header->addWidget(_verified);
  _expand = tool(QStringLiteral("Show details"), this);
  header->addWidget(_expand);
  column->addLayout(header);

  auto* dates = new QHBoxLayout;
  dates->addWidget(icon(QStringLiteral("calendar_today"), this));
  _dates = plain(this);
  dates->addWidget(_dates, 1);
  _menu = tool(QStringLiteral("Work menu"), this);
  _menu->setIcon(Theme::icon(QStringLiteral("more_vert"), Theme::nearBlack(), 22));
  dates->addWidget(_menu);
  column->addLayout(dates);

  _details = new QWidget(this);
  auto* details = new QVBoxLayout(_details);
  details->setContentsMargins(0, 4, 0, 0);
  details->setSpacing(6);
  details->addWidget(divider(_details));
  _mobile = plain(_details);
  _address = plain(_details);
  _detail = plain(_details);
  details->addLayout(iconRow(QStringLiteral("phone"), _mobile, _details));
  details->addLayout(iconRow(QStringLiteral("location_on"), _address, _details));
  details->addLayout(iconRow(QStringLiteral("work"), _detail, _details));
  details->addWidget(divider(_details));
  auto* booking = new QHBoxLayout;
  booking->addWidget(bold(QStringLiteral("Booking: "), _details));
  _booking = plain(_details);
  booking->addWidget(_booking, 1);
  details->addLayout(booking);
  auto* remaining = new QHBoxLayout;
  remaining->addWidget(bold(QStringLiteral("Remaining: "), _details));
  _remaining = plain(_details);
  remaining->addWidget(_remaining, 1);
  details->addLayout(remaining);
  _paid = new ToggleSwitch(QStringLiteral("Payment Status"), _details);
  _completed = new ToggleSwitch(QStringLiteral("Work Completed"), _details);
  details->addLayout(switchRow(QStringLiteral("Payment Status"), _paid, _details));
  details->addLayout(switchRow(QStringLiteral("Work Completed"), _completed, _details));
  column->addWidget(_details);

  // The id is read at the moment of the click, so this one connection serves whichever record the
  // card shows by then.
  connect(_expand, &QToolButton::clicked, this, [this] { emit expandToggled(_id); });
  connect(_menu, &QToolButton::clicked, this, [this] {
    // The position goes out in global coordinates because the receiver places its menu in another
    // widget.
    emit menuRequested(_id, _menu->mapToGlobal(_menu->rect().center()));
  });
  // The switch springs back: the record, once changed (or not, when the picker is cancelled), sets it.
  auto forward = [this](ToggleSwitch* toggle, WorkService::Status status) {
    connect(toggle, &ToggleSwitch::clicked, this, [this, toggle, status](bool on) {
      // `on` is the position the user asked for. The switch goes back before the signal goes out:
      // a receiver may change the record and call setRecord() at once, and a reset after that
      // would overwrite the new position.
      toggle->setChecked(!on);
      emit statusToggled(_id, status, on);
    });
  };
  forward(_paid, WorkService::Status::Paid);
  forward(_completed, WorkService::Status::Completed);
  // An empty, collapsed record gives the icons, accessible names and the details' visibility a
  // defined state before the first real record arrives.
  setRecord(nlohmann::json::object(), false);
}

void WorkCard::setRecord(const nlohmann::json& record, bool expanded) {
  _id = WorkService::recordId(record);
  _expanded = expanded;
  const QString name = WorkRecord::text(record, "customer_name");
  _name->setText(name);
  setAccessibleName(QStringLiteral("Work of %1").arg(name));
  _dates->setText(WorkListRules::dateLine(record));
  const bool completed = WorkRecord::isTrue(record, "is_completed");
  _isPaid = WorkRecord::isTrue(record, "is_paid");
  // Completion decides whether the mark is seen, payment decides its colour. Completed but unpaid
  // shows it in the WorkOwed colour; paid but not completed hides it, though the shadow still
  // takes the WorkPaid colour.
  _verified->setVisible(completed);
  const QColor mark = Theme::color(_isPaid ? Theme::Role::WorkPaid : Theme::Role::WorkOwed);
  _verified->setPixmap(Theme::icon(QStringLiteral("verified"), mark, 22).pixmap(22, 22));
  _verified->setAccessibleName(_isPaid ? QStringLiteral("Completed and paid") : QStringLiteral("Completed, not paid"));
  _verified->setToolTip(_verified->accessibleName());
  _expand->setIcon(Theme::icon(expanded ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"),
                               Theme::nearBlack(), 22));
  _expand->setAccessibleName(expanded ? QStringLiteral("Hide details") : QStringLiteral("Show details"));
  _expand->setToolTip(_expand->accessibleName());
  _details->setVisible(expanded);
  _mobile->setText(WorkRecord::text(record, "mobile"));
  _address->setText(WorkRecord::text(record, "address"));
  _detail->setText(WorkRecord::text(record, "work_detail"));
  _booking->setText(QStringLiteral("₹") + WorkRecord::text(record, "booking_fee"));
  _remaining->setText(QStringLiteral("₹") + WorkRecord::text(record, "remaining_fee"));
  // This is what moves a switch to its new position after the click handler has put it back, so
  // both are written on each call.
  _paid->setChecked(_isPaid);
  _completed->setChecked(completed);
  // The shadow is painted from _isPaid, which is no property of a child widget, so the frame has
  // to be asked to repaint.
  update();
}

void WorkCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
  // A paid job casts a green shadow, the others a faint grey one.
  const QColor shadow = _isPaid ? Theme::color(Theme::Role::WorkPaid) : Theme::shade(40);
  // The rings go from the widest to the narrowest and overlap, so the shadow grows denser towards
  // the card. With kShadow 6, step 6 adds 0.12 * 1 / 6 = 0.02 of the shadow's own alpha and step 1
  // adds the full 0.12. The shift of 2 px makes the shadow fall downwards, and the radius grows
  // with the step to keep the corners parallel.
  for (int step = kShadow; step > 0; --step) {
    QColor ring = shadow;
    ring.setAlphaF(shadow.alphaF() * 0.12 * (kShadow - step + 1) / kShadow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ring);
    painter.drawRoundedRect(card.adjusted(-step, -step + 2, step, step + 2), kRadius + step, kRadius + step);
  }
  // The surface comes last because it has to cover the parts of the rings that lie under the card.
  painter.setBrush(Theme::color(Theme::Role::Surface));
  painter.setPen(QPen(Theme::brand(), 1.2));
  painter.drawRoundedRect(card, kRadius, kRadius);
}

}  // namespace zemlora
