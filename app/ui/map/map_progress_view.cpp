/*
 * Lays out a centred column and drives it through setProgress(), which turns one fraction into the
 * percentage, the bar position and the stage text. The constructor ends with the same call, so the
 * view starts in a consistent zero state.
 */
#include "ui/map/map_progress_view.h"

#include <algorithm>
#include <cmath>

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "core/map/map_screen_rules.h"
#include "ui/kit/theme.h"

namespace zemlora {

MapProgressView::MapProgressView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("mapProgressView"));
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(QStringLiteral("#mapProgressView { background: white; }"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(40, 0, 40, 0);
  column->setSpacing(16);
  column->addStretch(1);
  auto* spinner = new QProgressBar(this);
  // An empty range puts QProgressBar in its busy state, so this one never needs a value.
  spinner->setRange(0, 0);
  spinner->setTextVisible(false);
  spinner->setMaximumWidth(120);
  spinner->setAccessibleName(QStringLiteral("Importing the plan"));
  column->addWidget(spinner, 0, Qt::AlignHCenter);
  _percent = new QLabel(this);
  QFont big = _percent->font();
  big.setPixelSize(30);
  big.setWeight(QFont::Bold);
  _percent->setFont(big);
  _percent->setAlignment(Qt::AlignCenter);
  column->addWidget(_percent);
  _bar = new QProgressBar(this);
  // Thousandths move the bar in finer steps than whole percents; setProgress() must scale by the
  // same 1000.
  _bar->setRange(0, 1000);
  _bar->setTextVisible(false);
  _bar->setFixedHeight(10);
  _bar->setAccessibleName(QStringLiteral("Import progress"));
  column->addWidget(_bar);
  _stage = new QLabel(this);
  QFont stageFont = _stage->font();
  stageFont.setPixelSize(14);
  _stage->setFont(stageFont);
  _stage->setAlignment(Qt::AlignCenter);
  _stageFade = new QGraphicsOpacityEffect(_stage);
  _stage->setGraphicsEffect(_stageFade);
  _fadeIn = new QPropertyAnimation(_stageFade, "opacity", this);
  _fadeIn->setDuration(300);
  _fadeIn->setStartValue(0.0);
  _fadeIn->setEndValue(1.0);
  column->addWidget(_stage);
  column->addStretch(1);
  setProgress(0);
}

void MapProgressView::setProgress(double progress) {
  // NaN would pass through clamp and make the integer casts undefined, so any non-finite value,
  // even infinity, counts as 0.
  progress = std::clamp(std::isfinite(progress) ? progress : 0.0, 0.0, 1.0);
  // The cast cuts off rather than rounds: 0.9995 shows 99% with the bar at 999, and 100% appears
  // only at 1.0.
  const QString percent = QString::number(static_cast<int>(progress * 100)) + QLatin1Char('%');
  _percent->setText(percent);
  _percent->setAccessibleName(percent);
  _bar->setValue(static_cast<int>(progress * 1000));
  const QString stage = MapScreenRules::progressText(progress);
  if (stage != _stage->text()) {
    _stage->setText(stage);
    _stage->setAccessibleName(stage);
    // start() does nothing on a running animation, so stopping first makes a quick stage change
    // fade from zero again.
    _fadeIn->stop();
    _fadeIn->start();
  }
}

QString MapProgressView::percentText() const { return _percent->text(); }
QString MapProgressView::stageText() const { return _stage->text(); }

}  // namespace zemlora
