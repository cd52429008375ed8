#pragma once

#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/app/language.h"
#include "core/reports/report_block.h"

namespace zemlora {

// What the user typed into the simple report form, exactly as typed.
struct ReportFormFields {
  QString landName;
  QString mauja;
  QString ownerName;
  QString khataNumber;
  QString khesraNumber;
  QString north;
  QString south;
  QString east;
  QString west;
};

// The content of one simple report page, fixed in one language when the user exports. The preview
// and the saved picture both draw its blocks, so they cannot differ.
struct ReportA4Layout {
  using Entries = std::vector<std::pair<QString, QString>>;  // heading → value, in order

  // The headings' language, fixed when the user exports.
  Language language = Language::English;
  Entries landDetails;
  Entries boundary;
  QStringList calculationLines;
  QString totalArea;
  QString rakba;

  // The page as the form hands it over: headings in the given language, every field (empty ones too).
  static ReportA4Layout fromForm(const ReportFormFields& fields, QStringList calculationLines, QString totalArea,
                                 QString rakba, Language language);

  // The page's column, top to bottom.
  std::vector<ReportBlock> blocks() const;

  // A calculation line as the page shows it: bold up to and with its first ":" and normal after it;
  // a line without ":" is all normal.
  static ReportBlock calculationLine(const QString& line);

  // The page and its margin in logical pixels; the picture is drawn at kPixelRatio device pixels each.
  static constexpr int kPageWidth = 794;
  static constexpr int kPageHeight = 1123;
  static constexpr int kMargin = 32;
  static constexpr int kPixelRatio = 3;
  // Above the first divider, left for a letterhead.
  static constexpr double kTopSpace = 250;
  static constexpr double kFooterSize = 9.36;
};

}  // namespace zemlora
