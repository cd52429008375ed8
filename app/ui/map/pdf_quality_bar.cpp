/*
 * Makes one checkable button for each entry of kQualityLevels and keeps them in table order, so an
 * index into _buttons is also an index into the table. A click goes through setQuality(), which
 * restyles the whole strip, and then emits chosen; a direct call of setQuality() changes the strip
 * without a signal. fitWidth() works apart from this, setting height, type size and scrolling from
 * the window's width.
 */
#include "ui/map/pdf_quality_bar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "core/map/map_screen_rules.h"
#include "core/map/plan_import_rules.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/theme.h"

namespace zemlora {

PdfQualityBar::PdfQualityBar(double quality, QWidget* parent) : QWidget(parent), _quality(quality) {
  setObjectName(QStringLiteral("pdfQualityBar"));
  // A QWidget subclass without its own paintEvent() shows a style sheet background only with this
  // attribute.
  setAttribute(Qt::WA_StyledBackground, true);
  setAccessibleName(QStringLiteral("PDF quality"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _row = new QWidget(_scroll);
  _rowLayout = new QHBoxLayout(_row);
  _rowLayout->setContentsMargins(8, 6, 8, 6);
  _rowLayout->setSpacing(6);
  for (const PlanImportRules::QualityLevel& level : PlanImportRules::kQualityLevels) {
    const QString label = QString::fromLatin1(level.label);
    auto* button = new QPushButton(label, _row);
    button->setObjectName(QStringLiteral("qualityButton"));
    button->setCheckable(true);
    button->setAccessibleName(QStringLiteral("PDF quality ") + label);
    EnterKeyPress::install(button);
    const double factor = level.factor;
    connect(button, &QPushButton::clicked, this, [this, label, factor] {
      // The click has already toggled the button, so pressing the current level would leave it
      // unchecked; setQuality() checks it again and unchecks the others.
      setQuality(factor);
      emit chosen(label, factor);
    });
    _rowLayout->addWidget(button, 1);
    _buttons.append(button);
  }
  _scroll->setWidget(_row);
  outer->addWidget(_scroll);
  setQuality(quality);
  fitWidth(1280);
}

void PdfQualityBar::setQuality(double quality) {
  _quality = quality;
  for (int i = 0; i < _buttons.size(); ++i) {
    // The exact comparison holds for a factor taken from this table; a value that is not in it
    // leaves every button unchecked.
    const bool on = PlanImportRules::kQualityLevels[static_cast<size_t>(i)].factor == quality;
    _buttons[i]->setChecked(on);
    const QColor green = Theme::brand();
    _buttons[i]->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 8px; padding: 4px 10px; font-weight: 600;"
                       " background: %2; color: %3; } QPushButton:focus { border: 2px solid %4; }")
            .arg(Theme::css(green), on ? Theme::css(green) : QStringLiteral("white"),
                 on ? QStringLiteral("white") : Theme::css(Theme::nearBlack()),
                 Theme::css(Theme::color(Theme::Role::BrandDeep))));
  }
}

// A width of 400 still scrolls, 401 does not. The answer comes from _windowWidth, so fitWidth()
// has to store the new width before it asks.
bool PdfQualityBar::isScrolling() const { return _windowWidth <= 400; }

void PdfQualityBar::fitWidth(int windowWidth) {
  if (windowWidth == _windowWidth) return;
  _windowWidth = windowWidth;
  const bool wide = windowWidth > MapScreenRules::kWideWindow;
  setFixedHeight(wide ? 58 : 44);
  for (QPushButton* button : _buttons) {
    QFont font = button->font();
    font.setPixelSize(wide ? 14 : 12);
    button->setFont(font);
  }
  // Narrow windows keep each label whole and let the row scroll.
  _scroll->setWidgetResizable(!isScrolling());
  for (int i = 0; i < _buttons.size(); ++i) _rowLayout->setStretch(i, isScrolling() ? 0 : 1);
  // With resizing off the scroll area no longer sizes the row, so the row takes the size its
  // labels need. This comes after the fonts and stretches are set, because both affect that size.
  if (isScrolling()) _row->adjustSize();
}

}  // namespace zemlora
