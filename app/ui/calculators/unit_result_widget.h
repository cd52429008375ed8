#pragma once

#include <QList>
#include <QWidget>

#include "core/calculators/unit_result_lines.h"

class QVBoxLayout;

namespace zemlora {

class AppLanguage;
class GlobalAreaUnitProvider;

// A calculator's areas and total (square feet) in the user's selected local units: the total split
// over connected units when split display is on, then unit by unit. Follows the unit provider and
// the language switch by itself.
class UnitResultWidget : public QWidget {
  Q_OBJECT
public:
  UnitResultWidget(GlobalAreaUnitProvider& unitProvider, AppLanguage& language, QWidget* parent = nullptr);

  void setValues(QList<double> areas, double total);
  const UnitResultLines& lines() const { return _lines; }

private:
  void refresh();

  GlobalAreaUnitProvider& _unitProvider;
  AppLanguage& _language;
  QList<double> _areas;
  double _total = 0;
  UnitResultLines _lines;
  QVBoxLayout* _layout;
  QWidget* _content = nullptr;
};

}  // namespace zemlora
