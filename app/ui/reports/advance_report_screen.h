#pragma once

#include <optional>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "core/reports/advance_report_input.h"
#include "core/reports/advance_report_state.h"
#include "ui/kit/popup_layer.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/shell.h"

class QLabel;
class QToolButton;

namespace zemlora {

class AdvanceReportPageView;
class AppBar;

// The advance report: one A4 land-record page from the land-record form, with the plot drawing,
// the user's colours and texts. Its menu adds a text, or saves or shares the page as a PDF in
// Downloads. The page is fixed in the language the form had when it opened it; closing it gives
// the window its usual minimum size back.
class AdvanceReportScreen : public QWidget {
  Q_OBJECT
public:
  AdvanceReportScreen(Shell shell, AdvanceReportInput input, QWidget* parent = nullptr);
  ~AdvanceReportScreen() override;

  const AdvanceReportInput& input() const { return _input; }
  const AdvanceReportState& state() const { return _state; }
  AppBar* appBar() const { return _appBar; }
  QToolButton* menuButton() const { return _menuButton; }
  // Null when there are no plots.
  AdvanceReportPageView* pageView() const { return _page; }
  QWidget* veil() const { return _veil; }
  bool isGenerating() const { return _generating; }
  // The open menu, dialog or picker, if any.
  PopupLayer* menuLayer() const { return _menuLayer; }
  OverlayEntry* openDialog() const { return _dialog; }

  void showMenu();
  void showColorPicker(int plot);
  // The editor of text `index`, or of a new text.
  void showTextEditor(std::optional<int> index);
  void confirmDelete(int index);
  void askFileName(bool share);
  // One PDF run into Downloads; does nothing while another runs. Completes when it is over.
  QCoro::Task<> exportPdf(QString name, bool share);

private:
  void changed();
  OverlayEntry* showDialog(QWidget* content, bool dismissOnOutsideTap);
  void closeDialog();
  void warnDetailsExist();

  Shell _shell;
  AdvanceReportInput _input;
  AdvanceReportState _state;
  AppBar* _appBar;
  QToolButton* _menuButton = nullptr;
  AdvanceReportPageView* _page = nullptr;
  QWidget* _veil = nullptr;
  QPointer<PopupLayer> _menuLayer;
  QPointer<OverlayEntry> _dialog;
  bool _generating = false;
  bool _detailsWarningShown = false;
  QTimer _detailsWarning;
};

}  // namespace zemlora
