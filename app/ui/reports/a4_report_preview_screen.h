#pragma once

#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "core/reports/report_a4_layout.h"
#include "ui/shell/shell.h"

class QToolButton;

namespace zemlora {

class AppBar;
class ReportPageView;

// "PDF Preview (A4)": the report page as it will be saved. "Save PDF" writes it into the documents'
// "Zemlora Report" folder; "Share PDF" writes the same file and then shows it in the file manager.
// Either closes the preview once the file is written; failures stay here and say why.
class A4ReportPreviewScreen : public QWidget {
  Q_OBJECT
public:
  A4ReportPreviewScreen(Shell shell, ReportA4Layout layout, QString fileName, QWidget* parent = nullptr);

  const ReportA4Layout& layout() const { return _layout; }
  const QString& fileName() const { return _fileName; }
  QToolButton* saveButton() const { return _save; }
  QToolButton* shareButton() const { return _share; }
  ReportPageView* pageView() const { return _page; }
  bool isExporting() const { return _isExporting; }

  // Runs one export; does nothing while another runs. Completes when it is over.
  QCoro::Task<> exportPdf(bool share);

private:
  void refreshButtons();

  Shell _shell;
  ReportA4Layout _layout;
  QString _fileName;
  AppBar* _appBar;
  QToolButton* _save;
  QToolButton* _share;
  ReportPageView* _page;
  QTimer _spin;
  int _spinAngle = 0;
  bool _isExporting = false;
  bool _isSharing = false;
};

}  // namespace zemlora
