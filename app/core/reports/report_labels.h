#pragma once

#include <QString>

namespace zemlora::ReportLabels {

// The reports' own label table (English / Hindi), chosen by the language flag.

enum class Label {
  // The form.
  LandReport,
  LandDetailsSection,
  LandNameHint,
  MaujaHint,
  OwnerNameHint,
  KhataNumberHint,
  KhesraNumberHint,
  BoundarySection,
  North,
  South,
  East,
  West,
  CalculationDetailsSection,
  TotalArea,
  PlotDiagramSection,
  PlotDiagramPlaceholder,
  ExportPdf,
  // The page.
  OwnerHeading,
  KhataHeading,
  KhesraHeading,
  LandDetailsPageHeading,
  BoundaryPageHeading,
  CalculationDetailsPageHeading,
  TotalAreaPage,
  RakbaHeading,
};

QString text(Label label, bool isHindi);

// Texts that are the same in both languages.
QString exportDialogTitle();
QString fileNameLabel();
QString defaultFileName();
QString next();
QString previewTitle();
QString savePdf();
QString sharePdf();
// The footer's three runs: before the product name, the product name (bold), after it.
QString footerBefore();
QString footerProduct();
QString footerAfter();
// The preview's two messages, Hindi whatever the language.
QString savedMessage();
QString failedMessagePrefix();

}  // namespace zemlora::ReportLabels
