#pragma once

#include <QStringList>
#include <QWidget>

#include "ui/shell/shell.h"

class QLabel;
class QVBoxLayout;

namespace zemlora {

class AppBar;
class SectionCard;

// The simple land report a calculator hands its lines and total to: it shows them; exporting the
// page as a PDF is not built yet, and it says so. It hands nothing back.
class ReportScreen : public QWidget {
  Q_OBJECT
public:
  ReportScreen(Shell shell, QStringList calculationLines, QString totalArea, QString rakba, QWidget* parent = nullptr);

  const QStringList& calculationLines() const { return _calculationLines; }
  const QString& totalArea() const { return _totalArea; }
  const QString& rakba() const { return _rakba; }
  QString totalText() const;

private:
  void retranslate();

  Shell _shell;
  QStringList _calculationLines;
  QString _totalArea;
  QString _rakba;
  AppBar* _appBar;
  SectionCard* _details;
  QLabel* _total;
  QLabel* _notBuilt;
};

}  // namespace zemlora
