/*
 * Builds the screens that navigation leads to, so callers need no header of the screen classes and
 * a changed screen constructor is dealt with here. Each function that returns a widget makes a new
 * screen on every call, passes it no parent and shows nothing. The caller therefore has to hand
 * the result on, for example to Navigator, whose stack becomes its parent. Calling one twice gives
 * two independent screens.
 */
#include "ui/shell/screen_directory.h"

#include "core/app/app_context.h"
#include "core/reports/land_record_hand_off.h"
#include "ui/account/auth_screen.h"
#include "ui/account/profile_screen.h"
#include "ui/location_units/location_selector_sheet.h"
#include "ui/angle_finder/angle_finder_screen.h"
#include "ui/partition/auto_cad_batwara_screen.h"
#include "ui/assistant/virtual_amin_screen.h"
#include "ui/partition/batwara_project_list_screen.h"
#include "ui/calculators/count_calculator_screen.h"
#include "ui/history/history_screen.h"
#include "ui/map/map_measure_screen.h"
#include "ui/pages/about_us_screen.h"
#include "ui/pages/privacy_policy_screen.h"
#include "ui/pages/suggestions_screen.h"
#include "ui/pages/terms_conditions_screen.h"
#include "ui/calculators/parallel_plot_area_screen.h"
#include "ui/conversion/unit_conversion_screen.h"
#include "ui/portals/online_portals_screen.h"
#include "ui/reports/advance_report_input_screen.h"

namespace zemlora::Screens {

// The Heron, right-triangle, square and rectangle calculators share one screen class; the
// CountCalculator passed in is what sets them apart. The parallel plot has a class of its own.
QWidget* heronsTriangle(Shell shell) { return new CountCalculatorScreen(shell, CountCalculator::heron()); }
QWidget* parallelPlotArea(Shell shell) { return new ParallelPlotAreaScreen(shell); }
QWidget* rightAngleTriangle(Shell shell) { return new CountCalculatorScreen(shell, CountCalculator::rightTriangle()); }
QWidget* squareArea(Shell shell) { return new CountCalculatorScreen(shell, CountCalculator::square()); }
QWidget* rectangleArea(Shell shell) { return new CountCalculatorScreen(shell, CountCalculator::rectangle()); }
QWidget* areaUnitConversion(Shell shell) { return new UnitConversionScreen(shell); }
QWidget* mapMeasure(Shell shell) { return new MapMeasureScreen(shell); }
QWidget* angleFinder(Shell shell) { return new AngleFinderScreen(shell); }
QWidget* virtualAmin(Shell shell) { return new VirtualAminScreen(shell); }
QWidget* onlinePortals(Shell shell) { return new OnlinePortalsScreen(shell); }
QWidget* history(Shell shell) { return new HistoryScreen(shell); }
QWidget* batwaraProjectList(Shell shell) { return new BatwaraProjectListScreen(shell); }
QWidget* partitionEditor(Shell shell, const QList<QPointF>& polygon, std::shared_ptr<BatwaraProject> project) {
  // The caller's reference is moved along instead of being counted once more; a null project
  // passes through as null.
  return new AutoCadBatwaraScreen(shell, polygon, std::move(project));
}
QWidget* landRecordForm(Shell shell, const LandRecordHandOff& handOff) {
  return new AdvanceReportInputScreen(shell, handOff);
}
QWidget* suggestions(Shell shell) { return new SuggestionsScreen(shell); }
QWidget* aboutUs(Shell shell) { return new AboutUsScreen(shell); }
QWidget* termsConditions(Shell shell) { return new TermsConditionsScreen(shell); }
QWidget* privacyPolicy(Shell shell) { return new PrivacyPolicyScreen(shell); }
QWidget* auth(Shell shell, bool showBack) { return new AuthScreen(shell, showBack); }
QWidget* profile(Shell shell, bool showBack) { return new ProfileScreen(shell, showBack); }

// The exception here: it returns nothing to push, because the call itself shows the sheet.
void openLocationSelector(Shell shell) { LocationSelectorSheet::show(shell); }

}  // namespace zemlora::Screens
