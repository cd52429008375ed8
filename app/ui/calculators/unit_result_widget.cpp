/*
 * Shows areas and their total in local units as a column of labels. New values, a unit change and
 * a language change all lead to refresh, which builds the text lines from the stored square-feet
 * figures and replaces the whole content widget. Keeping the raw areas is what lets the view
 * redraw itself without asking the calculator again.
 */
#include "ui/calculators/unit_result_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app/app_language.h"
#include "core/location_units/global_area_unit_provider.h"
#include "core/location_units/provider_unit_converter.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

// Text can be selected with the mouse for copying, and the accessible name repeats it in full for
// screen readers.
QLabel* textLabel(const QString& text, QWidget* parent, bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setAccessibleName(text);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (bold) {
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
  }
  return label;
}

// The tinted box that carries a total.
QFrame* highlightBox(const QString& text, bool withIcon, const QString& objectName, QWidget* parent) {
  auto* box = new QFrame(parent);
  box->setObjectName(QStringLiteral("highlightBox"));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(12, 8, 12, 8);
  row->addStretch(1);
  if (withIcon) {
    auto* icon = new QLabel(box);
    icon->setPixmap(Theme::icon(QStringLiteral("summarize"), Theme::brand(), 20).pixmap(20, 20));
    row->addWidget(icon);
  }
  auto* label = textLabel(text, box, true);
  label->setObjectName(objectName);
  label->setWordWrap(false);  // a wrapping label between stretches would be squeezed
  label->setAlignment(Qt::AlignCenter);
  row->addWidget(label);
  row->addStretch(1);
  return box;
}

}  // namespace

// The provider and language are held by reference, so both must outlive this widget. The closing
// refresh gives _lines and _content their first contents before any signal arrives.
UnitResultWidget::UnitResultWidget(GlobalAreaUnitProvider& unitProvider, AppLanguage& language, QWidget* parent)
    : QWidget(parent), _unitProvider(unitProvider), _language(language), _layout(new QVBoxLayout(this)) {
  _layout->setContentsMargins(0, 0, 0, 0);
  connect(&_unitProvider, &GlobalAreaUnitProvider::changed, this, &UnitResultWidget::refresh);
  connect(&_language, &AppLanguage::changed, this, &UnitResultWidget::refresh);
  refresh();
}

// Takes the list by value and moves it into the member, so a temporary argument is not copied.
void UnitResultWidget::setValues(QList<double> areas, double total) {
  _areas = std::move(areas);
  _total = total;
  refresh();
}

void UnitResultWidget::refresh() {
  _lines = UnitResultLines::build(ProviderUnitConverter(_unitProvider), _areas, _total, _language.language());
  // Only labels are rebuilt here; no input lives in this view.
  delete _content;
  // Deleting the old container also removed its labels and its place in _layout. On the first call
  // _content is null, and deleting null does nothing.
  _content = new QWidget(this);
  auto* column = new QVBoxLayout(_content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  if (_lines.hasSplit()) {
    auto* heading = textLabel(_lines.splitHeading, _content, true);
    heading->setObjectName(QStringLiteral("splitHeading"));
    column->addWidget(heading);
    column->addWidget(highlightBox(_lines.splitLine, true, QStringLiteral("splitLine"), _content));
    column->addSpacing(8);
  }
  for (qsizetype u = 0; u < _lines.units.size(); ++u) {
    const UnitResultLines::UnitBlock& block = _lines.units[u];
    auto* heading = textLabel(block.heading, _content, true);
    heading->setObjectName(QStringLiteral("unitHeading"));
    // QLabel draws its text in the WindowText role, so changing that colour on a copy of the
    // palette tints this heading alone.
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, Theme::brand());
    heading->setPalette(palette);
    column->addWidget(heading);
    for (const QString& row : block.rows) {
      auto* label = textLabel(row, _content);
      label->setObjectName(QStringLiteral("unitRow"));
      column->addWidget(label);
    }
    column->addWidget(highlightBox(block.totalLine, false, QStringLiteral("unitTotal"), _content));
    // Dividers go between units, not after the last: three units get two lines.
    if (u + 1 < _lines.units.size()) {
      auto* divider = new QFrame(_content);
      divider->setFrameShape(QFrame::HLine);
      divider->setObjectName(QStringLiteral("unitDivider"));
      column->addWidget(divider);
    }
  }
  _layout->addWidget(_content);
}

}  // namespace zemlora
