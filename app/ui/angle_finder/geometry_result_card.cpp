/*
 * Builds a result card once, in its constructor, from an area, a list of angles and the plot's
 * points. The area and angles become label text and are not kept as numbers, while the points are
 * kept whole. A click on the button sends those points out through applyRequested, so the receiver
 * gets exactly what the constructor was given. The card has no setter, so a new result takes a new
 * card.
 */
#include "ui/angle_finder/geometry_result_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/angle_finder/angle_finder_calculation.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/flow_layout.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

QLabel* iconLabel(const QString& name, int size, QWidget* parent) {
  auto* icon = new QLabel(parent);
  icon->setPixmap(Theme::icon(name, Theme::brand(), size).pixmap(size, size));
  return icon;
}

}  // namespace

GeometryResultCard::GeometryResultCard(double area, QList<double> interiorAngles, QList<QPointF> polygonPoints,
                                       QWidget* parent)
    : QFrame(parent), _points(std::move(polygonPoints)) {
  setObjectName(QStringLiteral("geometryResultCard"));
  setProperty("sectionCard", true);
  // Lets the widget paint the background a style sheet gives it.
  setAttribute(Qt::WA_StyledBackground, true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 14, 18, 16);
  column->setSpacing(10);

  auto* heading = new QHBoxLayout;
  heading->addWidget(iconLabel(QStringLiteral("analytics"), 24, this));
  auto* title = new QLabel(QStringLiteral("Geometry Result"), this);
  title->setAccessibleName(title->text());
  QFont titleFont = title->font();
  // Scaling works on the point size, so the inherited font must be sized in points; pointSizeF()
  // is -1 for a font sized in pixels.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
  titleFont.setWeight(QFont::Bold);
  title->setFont(titleFont);
  QPalette palette = title->palette();
  palette.setColor(QPalette::WindowText, Theme::brand());
  title->setPalette(palette);
  heading->addWidget(title, 1);
  column->addLayout(heading);

  auto* divider = new QFrame(this);
  divider->setObjectName(QStringLiteral("unitDivider"));
  divider->setFrameShape(QFrame::HLine);
  column->addWidget(divider);

  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("totalBox"));
  auto* boxRow = new QHBoxLayout(box);
  boxRow->setContentsMargins(12, 10, 12, 10);
  boxRow->addWidget(iconLabel(QStringLiteral("crop_free"), 22, box));
  _area = new QLabel(AngleFinderCalculation::areaLine(area), box);
  _area->setObjectName(QStringLiteral("totalLine"));
  _area->setAccessibleName(_area->text());
  _area->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont areaFont = _area->font();
  areaFont.setWeight(QFont::Bold);
  areaFont.setPointSizeF(areaFont.pointSizeF() * 1.1);
  _area->setFont(areaFont);
  boxRow->addWidget(_area, 1);
  column->addWidget(box);

  auto* anglesTitle = new QLabel(QStringLiteral("Interior Angles"), this);
  anglesTitle->setAccessibleName(anglesTitle->text());
  QFont anglesFont = anglesTitle->font();
  anglesFont.setWeight(QFont::DemiBold);
  anglesTitle->setFont(anglesFont);
  column->addWidget(anglesTitle);

  auto* chips = new QWidget(this);
  auto* flow = new FlowLayout(chips, 8);
  // The chips follow the order of the angle list, and angleChip gets the zero-based index. The
  // angles are counted apart from the points: a four-sided plot has 4 chips but 5 points, since
  // the walk's end is a point too. An empty list leaves the title above an empty area.
  for (int i = 0; i < interiorAngles.size(); ++i) {
    auto* chip = new QLabel(AngleFinderCalculation::angleChip(i, interiorAngles[i]), chips);
    chip->setObjectName(QStringLiteral("angleChip"));
    chip->setAccessibleName(chip->text());
    flow->addWidget(chip);
    _chips.append(chip);
  }
  column->addWidget(chips);

  _apply = new QPushButton(Theme::icon(QStringLiteral("architecture"), Qt::white, 20),
                           QStringLiteral("Apply to Zemlora AutoCAD"), this);
  _apply->setObjectName(QStringLiteral("generateButton"));
  _apply->setAccessibleName(_apply->text());
  EnterKeyPress::install(_apply);
  _apply->setMinimumHeight(44);
  // The points are read at the click, not copied into the lambda. With this as the context object,
  // the connection ends when the card is destroyed.
  connect(_apply, &QPushButton::clicked, this, [this] { emit applyRequested(_points); });
  column->addWidget(_apply);
}

}  // namespace zemlora
