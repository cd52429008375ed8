/*
 * Builds the two message dialogs as plain widgets laid out in one column, with their child widgets
 * and layouts owned by the dialog. Neither dialog closes itself: a click on OK is passed on as
 * okPressed, and whoever shows the dialog has to connect that signal. Both scale their heading
 * from the inherited font and give the title to screen readers as the dialog's own name.
 */
#include "ui/splash/notice_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/kit/theme.h"

namespace zemlora {

namespace {

QLabel* tintedIcon(const QString& iconName, const QColor& accent, double tintOpacity, QWidget* parent) {
  QPixmap circle(80 * 2, 80 * 2);
  // The pixmap holds 160 x 160 real pixels, but with a ratio of 2 the painter works in 80 x 80
  // logical units, so the circle stays sharp on dense screens.
  circle.setDevicePixelRatio(2);
  circle.fill(Qt::transparent);
  QPainter painter(&circle);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor tint = accent;
  // Only this copy turns translucent; the icon below is still drawn with the accent as it was
  // passed in.
  tint.setAlphaF(tintOpacity);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tint);
  painter.drawEllipse(QRectF(0, 0, 80, 80));
  // An offset of 20 centres the 40-unit icon in the 80-unit circle: (80 - 40) / 2.
  painter.drawPixmap(20, 20, Theme::icon(iconName, accent, 40).pixmap(40, 40));
  // Painting has to end before the pixmap is shared with the label.
  painter.end();
  auto* label = new QLabel(parent);
  label->setPixmap(circle);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

NoticeDialog::NoticeDialog(const QString& title, const QString& message, const QString& iconName,
                           const QColor& accentColor, double tintOpacity, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("noticeDialog"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 20);
  column->setSpacing(12);
  column->addWidget(tintedIcon(iconName, accentColor, tintOpacity, this));
  auto* heading = new QLabel(title, this);
  heading->setAlignment(Qt::AlignCenter);
  heading->setWordWrap(true);
  QFont font = heading->font();
  // Relative to the inherited size: a 10 pt font gives a 13.5 pt heading.
  font.setPointSizeF(font.pointSizeF() * 1.35);
  font.setBold(true);
  heading->setFont(font);
  heading->setObjectName(QStringLiteral("noticeHeading"));
  column->addWidget(heading);
  auto* body = new QLabel(message, this);
  body->setAlignment(Qt::AlignCenter);
  body->setWordWrap(true);
  body->setAccessibleName(message);
  body->setObjectName(QStringLiteral("noticeBody"));
  column->addWidget(body);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  ok->setCursor(Qt::PointingHandCursor);
  ok->setMinimumHeight(44);
  ok->setObjectName(QStringLiteral("noticeOk"));
  connect(ok, &QPushButton::clicked, this, &NoticeDialog::okPressed);
  column->addSpacing(4);
  column->addWidget(ok);
  setAccessibleName(title);
}

AlertDialog::AlertDialog(const QString& title, const QString& text, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 16, 12);
  column->setSpacing(14);
  auto* heading = new QLabel(title, this);
  QFont font = heading->font();
  font.setPointSizeF(font.pointSizeF() * 1.35);
  heading->setFont(font);
  heading->setWordWrap(true);
  column->addWidget(heading);
  auto* body = new QLabel(text, this);
  body->setWordWrap(true);
  body->setAccessibleName(text);
  column->addWidget(body);
  auto* row = new QHBoxLayout;
  // The stretch takes up the spare width and so pushes OK to the right edge.
  row->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  ok->setFlat(true);
  ok->setCursor(Qt::PointingHandCursor);
  ok->setObjectName(QStringLiteral("alertOk"));
  connect(ok, &QPushButton::clicked, this, &AlertDialog::okPressed);
  row->addWidget(ok);
  column->addLayout(row);
  setAccessibleName(title);
}

}  // namespace zemlora
