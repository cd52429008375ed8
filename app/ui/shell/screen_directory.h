#pragma once

#include <memory>

#include <QList>
#include <QPointF>
#include <QWidget>

#include "ui/shell/shell.h"

namespace zemlora {

struct BatwaraProject;
struct LandRecordHandOff;

// Where the home screen, the side bar and the drawer go. Screens of features that are not built yet
// open the honest "not built yet" page.
namespace Screens {

QWidget* heronsTriangle(Shell shell);
QWidget* parallelPlotArea(Shell shell);
QWidget* rightAngleTriangle(Shell shell);
QWidget* squareArea(Shell shell);
QWidget* rectangleArea(Shell shell);
QWidget* areaUnitConversion(Shell shell);
QWidget* mapMeasure(Shell shell);
QWidget* angleFinder(Shell shell);
QWidget* virtualAmin(Shell shell);
QWidget* onlinePortals(Shell shell);
QWidget* history(Shell shell);
QWidget* batwaraProjectList(Shell shell);
// The partition editor on `polygon` (feet, y up): a new, unsaved project when `project` is null.
QWidget* partitionEditor(Shell shell, const QList<QPointF>& polygon, std::shared_ptr<BatwaraProject> project);
// The land-record form with the plots the partition editor or the map measurer chose.
QWidget* landRecordForm(Shell shell, const LandRecordHandOff& handOff);
QWidget* suggestions(Shell shell);
QWidget* aboutUs(Shell shell);
QWidget* termsConditions(Shell shell);
QWidget* privacyPolicy(Shell shell);
QWidget* auth(Shell shell, bool showBack);
QWidget* profile(Shell shell, bool showBack);

// The location selector sheet over the current screen.
void openLocationSelector(Shell shell);

}  // namespace Screens
}  // namespace zemlora
