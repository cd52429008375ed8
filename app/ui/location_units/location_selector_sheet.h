#pragma once

#include <map>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "ui/kit/popup_layer.h"
#include "ui/kit/popup_menu.h"

#include "ui/shell/shell.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace zemlora {

class CustomAreaUnitEditor;
class CustomDropdown;
class CustomMeasuringUnitEditor;
class CustomUnitEditorCard;
class GlobalAreaUnitProvider;
class OverlayEntry;
class ToggleSwitch;

// The one place where the user changes the unit provider: country, state, length unit, unit-size
// table, the area units results are shown in, split display, pins and custom units. Every control
// acts on the provider at once; "Done" only closes the sheet. English only.
class LocationSelectorSheet : public QWidget {
  Q_OBJECT
public:
  explicit LocationSelectorSheet(Shell shell, QWidget* parent = nullptr);
  ~LocationSelectorSheet() override;

  // Opens the sheet as a bottom sheet of the window's overlay layer (the home screen's "Change").
  static OverlayEntry* show(Shell shell);

  struct UnitRow {
    QWidget* row = nullptr;
    QLabel* title = nullptr;
    QCheckBox* check = nullptr;
    ToggleSwitch* split = nullptr;
    QToolButton* more = nullptr;
  };

  CustomDropdown* countryDropdown() const { return _country; }
  CustomDropdown* stateDropdown() const { return _state; }
  CustomDropdown* measuringDropdown() const { return _measuring; }
  CustomDropdown* sizeDropdown() const { return _size; }
  const UnitRow* unitRow(const QString& key) const;
  QStringList unitRowOrder() const;
  ToggleSwitch* splitModeSwitch() const { return _splitMode; }
  CustomUnitEditorCard* areaEditorCard() const { return _areaCard; }
  CustomUnitEditorCard* measuringEditorCard() const { return _measureCard; }
  CustomAreaUnitEditor& areaEditor() const { return *_areaEditor; }
  CustomMeasuringUnitEditor& measuringEditor() const { return *_measureEditor; }
  QLabel* areaEditorTitle() const { return _areaSectionTitle; }
  QLabel* measuringEditorTitle() const { return _measureSectionTitle; }
  QPushButton* doneButton() const { return _done; }
  QScrollArea* scrollArea() const { return _scroll; }

  // The menu of a unit row, opened at `pointer` in window coordinates.
  void showAreaUnitMenu(const QString& key, QPoint pointer);
  PopupMenu* areaMenu() const { return _areaMenu; }

  QSize sizeHint() const override;

signals:
  void doneRequested();

private:
  QWidget* section(const QString& title, QWidget* content, QLabel** titleLabel = nullptr);
  void refresh();
  void refreshUnitRows();
  void removeAreaMenu();
  void scrollIntoView(QWidget* section);

  Shell _shell;
  GlobalAreaUnitProvider& _provider;
  std::unique_ptr<CustomAreaUnitEditor> _areaEditor;
  std::unique_ptr<CustomMeasuringUnitEditor> _measureEditor;
  QScrollArea* _scroll;
  CustomDropdown* _country;
  CustomDropdown* _state;
  CustomDropdown* _measuring;
  CustomDropdown* _size;
  QWidget* _measureSection;
  QLabel* _measureSectionTitle = nullptr;
  CustomUnitEditorCard* _measureCard;
  QWidget* _unitsBox;
  QVBoxLayout* _unitsLayout;
  std::map<QString, UnitRow> _rows;
  QStringList _rowOrder;
  QWidget* _areaSection;
  QLabel* _areaSectionTitle = nullptr;
  CustomUnitEditorCard* _areaCard;
  ToggleSwitch* _splitMode;
  QPushButton* _done;
  QPointer<PopupLayer> _areaMenuLayer;
  QPointer<PopupMenu> _areaMenu;
};

}  // namespace zemlora
