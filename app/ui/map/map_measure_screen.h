#pragma once

#include <memory>
#include <optional>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "core/map/map_measure_session.h"
#include "core/map/map_project_store.h"
#include "core/map/map_tap_rule.h"
#include "ui/map/map_project_card.h"
#include "ui/shell/shell.h"

class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace zemlora {

class AppBar;
class CalculatorHost;
class MapCanvas;
class MapLayerBar;
class MapProgressView;
class MapToolbar;
class OverlayEntry;
class PdfQualityBar;
class PlanImport;
class PlanPyramid;

// "Map Measurement": measuring plots on a plan. Without a plan it is the start page (the PDF
// quality bar, the saved projects and the upload button); with one, the measuring page (the plan
// with its plots, the layer bar, the toolbar, and the export and save buttons in the title bar).
// The rules live in MapMeasureSession and the canvas's rules; this screen sets the modes, asks
// the dialogs and hands plots on.
class MapMeasureScreen : public QWidget {
  Q_OBJECT
public:
  explicit MapMeasureScreen(Shell shell, QWidget* parent = nullptr);
  ~MapMeasureScreen() override;

  MapMeasureSession& session() { return *_session; }
  const MapModes& modes() const { return _modes; }
  bool isMeasuring() const { return _plan != nullptr; }
  bool isImporting() const;
  bool isOpeningLayer() const { return _openingLayer.has_value(); }
  double pdfQuality() const { return _pdfQuality; }

  // Start page.
  PdfQualityBar* qualityBar() const { return _qualityBar; }
  QList<MapProjectCard*> projectCards() const;
  QLabel* emptyText() const { return _emptyText; }
  QPushButton* uploadButton() const { return _upload; }
  MapProgressView* progressView() const { return _progress; }

  // Measuring page.
  AppBar* appBar() const { return _bar; }
  QToolButton* exportButton() const { return _exportAction; }
  QToolButton* saveButton() const { return _saveAction; }
  MapLayerBar* layerBar() const { return _layerBar; }
  MapToolbar* toolbar() const { return _toolbar; }
  MapCanvas* canvas() const { return _canvas; }
  QPushButton* reportButton() const { return _reportCheck; }
  // The open dialog or sheet's content, else null.
  QWidget* openOverlay() const { return _overlayContent; }

  // What the controls do, also for the keyboard and tests.
  QCoro::Task<> importPlan();
  QCoro::Task<> openLayer(SavedMapProject layer);
  void showLayerSheet(const QList<SavedMapProject>& group);
  void askRename(const SavedMapProject& layer);
  void askDeleteProject(const SavedMapProject& layer);
  void askDeleteLayer(const SavedMapProject& layer);
  void togglePin(const SavedMapProject& layer);
  void chooseLayer(int index);
  void showSaveDialog();
  void showUnitConfig();
  void toggleDrawing();
  void toggleEditMode();
  void pressScale();
  void handOffToPartition();
  void showExportOptions();
  void startMultiSelect();
  void exportPickedPlots();
  void showClearMenu();
  void clearSelectedPlot();
  void clearAllPlots();
  void undo();
  void redo();
  // The back arrow: from the measuring page to the start page; from the start page, away.
  void back();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* buildStartPage();
  void refreshStartPage();
  void refreshMeasuringPage();
  void refreshTitle();
  void placeFloating();
  void focusPage();
  // The drawing is never on together with placing the scale points or asking for the distance.
  void syncModes();
  void afterEdit(bool save);
  void setModes(const MapModes& modes);
  void showPlan(std::shared_ptr<const PlanPyramid> plan);
  void closeOverlay();
  void removePlanCopies(const QStringList& paths);
  void setupWindow(bool measuring);
  void tell(const QString& message, bool error = false);
  MapUnitConfig::MapUnits unitsFromKeys(const SavedMapProject& layer) const;
  QString planFolder() const;

  Shell _shell;
  MapProjectStore _store;
  std::unique_ptr<MapMeasureSession> _session;
  PlanImport* _import = nullptr;
  MapModes _modes;
  bool _plusModeUsed = false;
  double _pdfQuality = 3.0;
  bool _unitsTaken = false;
  std::optional<QString> _openingLayer;
  std::shared_ptr<const PlanPyramid> _plan;

  AppBar* _bar = nullptr;
  QToolButton* _exportAction = nullptr;
  QToolButton* _saveAction = nullptr;
  CalculatorHost* _host = nullptr;
  QWidget* _content = nullptr;
  QStackedWidget* _top = nullptr;
  PdfQualityBar* _qualityBar = nullptr;
  MapLayerBar* _layerBar = nullptr;
  QWidget* _main = nullptr;
  QStackedWidget* _pages = nullptr;
  QWidget* _startPage = nullptr;
  QWidget* _cardsPage = nullptr;
  QVBoxLayout* _cardsLayout = nullptr;
  QLabel* _emptyText = nullptr;
  QWidget* _measurePage = nullptr;
  MapCanvas* _canvas = nullptr;
  MapProgressView* _progress = nullptr;
  MapToolbar* _toolbar = nullptr;
  QPushButton* _reportCheck = nullptr;
  QPushButton* _upload = nullptr;
  QPointer<OverlayEntry> _overlay;
  QPointer<QWidget> _overlayContent;
  bool _windowSetUp = false;
  bool _settingModes = false;
};

}  // namespace zemlora
