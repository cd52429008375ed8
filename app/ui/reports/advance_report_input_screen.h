#pragma once

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "core/reports/land_record_form.h"
#include "core/reports/land_record_hand_off.h"
#include "ui/shell/shell.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace zemlora {

class AppBar;
class SectionCard;
class ToggleSwitch;

// "Fill Details": the land-record form for the plots the partition editor or the map measurer
// chose. Every printed heading can be edited; "Make Report" keeps the mobile number and the recent
// values, makes the window tall enough for an A4 page and opens the advance report page. The rules
// live in LandRecordForm; this screen shows it and forwards each edit.
class AdvanceReportInputScreen : public QWidget {
  Q_OBJECT
public:
  AdvanceReportInputScreen(Shell shell, LandRecordHandOff handOff, QWidget* parent = nullptr);

  const LandRecordForm& form() const { return _form; }
  const LandRecordHandOff& handOff() const { return _handOff; }
  // The value field of a land, boundary or contact key, and the heading editor of a heading key.
  QLineEdit* valueField(const QString& key) const { return _valueFields.value(key); }
  QLineEdit* headingField(const QString& key) const { return _headingFields.value(key); }
  ToggleSwitch* sectionSwitch(const QString& section) const { return _sectionSwitches.value(section); }
  ToggleSwitch* languageSwitch() const { return _languageSwitch; }
  QToolButton* addExtraButton(int landRow) const { return _addExtra.value(landRow); }
  QToolButton* removeExtraButton(int landRow) const { return _removeExtra.value(landRow); }
  // The khata cells of row `row`, column "khata", "khesra" or "rakba"; null past the last row.
  QLineEdit* khataField(int row, const QString& column) const;
  // The extra row `index` of land row `landRow`: its heading and value fields.
  QLineEdit* extraField(int landRow, int index, bool value) const;
  QPushButton* addRowButton() const { return _addRow; }
  QPushButton* removeRowButton() const { return _removeRow; }
  QPushButton* makeReportButton() const { return _makeReport; }
  AppBar* appBar() const { return _appBar; }
  QLabel* sectionTitle(const QString& section) const { return _sectionTitles.value(section); }

  // Stores what "Make Report" keeps, fits the window to the page and opens it. Completes when the
  // page is open (or the sequence stopped).
  QCoro::Task<> makeReport();

private:
  QWidget* buildSection(const QString& section, QVBoxLayout* column);
  QWidget* headingEditor(const QString& key, QWidget* parent);
  QLineEdit* valueEditor(const QString& key, QWidget* parent);
  void buildLandRows(QVBoxLayout* body, QWidget* parent);
  void rebuildExtraRows(int landRow);
  void rebuildKhataRows();
  void showSectionMode(const QString& section);
  void showHeadings();
  void retranslate();
  void toggleLanguage();
  void tell(const QString& message);
  bool isHindi() const;

  Shell _shell;
  LandRecordHandOff _handOff;
  LandRecordForm _form;
  AppBar* _appBar;
  ToggleSwitch* _languageSwitch;
  QMap<QString, QLabel*> _sectionTitles;
  QMap<QString, QLabel*> _sectionModes;
  QMap<QString, ToggleSwitch*> _sectionSwitches;
  QMap<QString, QLineEdit*> _valueFields;
  QMap<QString, QLineEdit*> _headingFields;
  // The heading editors' rows, by section, shown in edit mode only.
  QMultiMap<QString, QWidget*> _headingRows;
  QMap<int, QToolButton*> _addExtra;
  QMap<int, QToolButton*> _removeExtra;
  QMap<int, QWidget*> _extraBoxes;
  QWidget* _khataBox = nullptr;
  QPushButton* _addRow = nullptr;
  QPushButton* _removeRow = nullptr;
  QPushButton* _makeReport = nullptr;
  bool _opening = false;
};

}  // namespace zemlora
