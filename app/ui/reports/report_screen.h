#pragma once

#include <array>

#include <QStringList>
#include <QWidget>

#include "core/reports/report_a4_layout.h"
#include "ui/shell/shell.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zemlora {

class AppBar;

// The land report form a calculator opens with its lines and total: the user types the land details
// and the four neighbours, then "Export PDF" asks for a file name and opens the A4 preview. Texts follow
// the language switch; what was typed stays, also after coming back from the preview.
class ReportScreen : public QWidget {
  Q_OBJECT
public:
  enum class Field { LandName, Mauja, OwnerName, KhataNumber, KhesraNumber, North, South, East, West, Count };

  ReportScreen(Shell shell, QStringList calculationLines, QString totalArea, QString rakba, QWidget* parent = nullptr);

  const QStringList& calculationLines() const { return _calculationLines; }
  const QString& totalArea() const { return _totalArea; }
  const QString& rakba() const { return _rakba; }
  QString totalText() const;
  QLineEdit* field(Field which) const { return _fields[static_cast<size_t>(which)]; }
  QPushButton* exportButton() const { return _export; }

  // The page in the language shown now, from the fields as typed.
  ReportA4Layout pageLayout() const;
  // Opens the preview that saves the page as `fileName`.pdf.
  void saveAndSharePdf(const QString& fileName);

private:
  void retranslate();
  void askFileName();

  Shell _shell;
  QStringList _calculationLines;
  QString _totalArea;
  QString _rakba;
  AppBar* _appBar;
  std::array<QLineEdit*, static_cast<size_t>(Field::Count)> _fields{};
  std::array<QLabel*, 4> _sections{};
  QLabel* _total;
  QLabel* _placeholder;
  QPushButton* _export;
};

}  // namespace zemlora
