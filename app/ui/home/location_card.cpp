/*
 * Shows the chosen place and its units, or a progress bar while the tables load. The provider's
 * change signal drives refresh(), which swaps the bar for the card and rewrites the texts; the
 * button just passes its click on as changeRequested(). The rounded panel is painted by the widget
 * itself, behind the card's child widgets.
 */
#include "ui/home/location_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/location_units/global_area_unit_provider.h"
#include "ui/kit/theme.h"

namespace zemlora {

LocationCard::LocationCard(GlobalAreaUnitProvider& provider, QWidget* parent) : QWidget(parent), _provider(provider) {
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  _progress = new QProgressBar(this);
  _progress->setRange(0, 0);  // indeterminate
  _progress->setTextVisible(false);
  _progress->setFixedHeight(4);
  _progress->setAccessibleName(tr("Loading land units"));
  stack->addWidget(_progress);

  _card = new QWidget(this);
  auto* row = new QHBoxLayout(_card);
  row->setContentsMargins(16, 12, 12, 12);
  row->setSpacing(12);
  auto* pin = new QLabel(_card);
  pin->setPixmap(Theme::icon(QStringLiteral("location_on"), Theme::brand(), 30).pixmap(30, 30));
  row->addWidget(pin);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  _place = new QLabel(_card);
  QFont placeFont = _place->font();
  placeFont.setBold(true);
  placeFont.setPointSizeF(placeFont.pointSizeF() * 1.1);
  _place->setFont(placeFont);
  _units = new QLabel(_card);
  _units->setObjectName(QStringLiteral("locationUnits"));
  _units->setWordWrap(true);
  texts->addWidget(_place);
  texts->addWidget(_units);
  row->addLayout(texts, 1);
  _change = new QPushButton(QStringLiteral("Change"), _card);
  _change->setCursor(Qt::PointingHandCursor);
  _change->setAccessibleName(QStringLiteral("Change location and units"));
  _change->setObjectName(QStringLiteral("changeLocation"));
  connect(_change, &QPushButton::clicked, this, &LocationCard::changeRequested);
  row->addWidget(_change);
  stack->addWidget(_card);

  connect(&provider, &GlobalAreaUnitProvider::changed, this, &LocationCard::refresh);
  // The provider may be loaded already and then send no signal, so the first state is read
  // directly.
  refresh();
}

void LocationCard::refresh() {
  const bool loaded = _provider.isLoaded();
  _progress->setVisible(!loaded);
  _card->setVisible(loaded);
  // While loading, the labels keep their old text, hidden with the card.
  if (!loaded) return;
  // Without a country or state the name stays empty, but the separator is still shown.
  const QString country = _provider.selectedCountry() ? _provider.selectedCountry()->name : QString();
  const QString state = _provider.selectedState() ? _provider.selectedState()->name : QString();
  _place->setText(country + QStringLiteral(" ▸ ") + state);
  _place->setAccessibleName(_place->text());
  QStringList units;
  for (const auto& unit : _provider.selectedUnits()) units << unit->name;
  _units->setText(units.join(QStringLiteral(", ")));
  _units->setAccessibleName(_units->text());
}

// The panel appears with the card; during loading just the bar is seen. The inset of 1 keeps the
// outline inside the widget: a 300 by 80 widget is outlined from (1, 1) at 298 by 78.
void LocationCard::paintEvent(QPaintEvent*) {
  if (!_card->isVisible()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Theme::color(Theme::Role::OutlineVariant));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
}

}  // namespace zemlora
