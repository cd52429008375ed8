/*
 * Supplies the reports' wording from one table with an English and a Hindi text per label, beside
 * a set of fixed texts that ignore the language. text() searches the table by label, so rows may
 * stand in any order. The source holds the Hindi as UTF-8, which is why these texts go through
 * fromUtf8.
 */
#include "core/reports/report_labels.h"

namespace zemlora::ReportLabels {

namespace {

struct Entry {
  Label label;
  const char* english;
  const char* hindi;
};

// A label added to the enum needs a row here: without one the code still compiles, but text()
// returns an empty string. Form and page labels stay separate even where their English agrees,
// because the other text can differ: the two "Calculation Details" rows have different symbols in
// Hindi. TotalAreaPage already ends in ": ", TotalArea does not.
constexpr Entry kLabels[] = {
    {Label::LandReport, "Land Report", "जमीन रिपोर्ट"},
    {Label::LandDetailsSection, "Land Details", "🧾 भूमि विवरण"},
    {Label::LandNameHint, "Land Name", "जमीन का नाम"},
    {Label::MaujaHint, "Mauja", "मौजा"},
    {Label::OwnerNameHint, "Owner Name", "मालिक का नाम"},
    {Label::KhataNumberHint, "Khata Number", "खाता संख्या"},
    {Label::KhesraNumberHint, "Khesra Number", "खेसरा संख्या"},
    {Label::BoundarySection, "Boundary (Chauhaddi)", "🧱 चौहद्दी"},
    {Label::North, "North", "उत्तर में"},
    {Label::South, "South", "दक्षिण में"},
    {Label::East, "East", "पूरब में"},
    {Label::West, "West", "पश्चिम में"},
    {Label::CalculationDetailsSection, "Calculation Details", "⚙️ गणना विवरण"},
    {Label::TotalArea, "Total Area", "कुल क्षेत्रफल"},
    {Label::PlotDiagramSection, "Plot Diagram (Draw Manually)", "📐 प्लॉट आरेख (हाथ से बनाएं)"},
    {Label::PlotDiagramPlaceholder, "This space is reserved for\nmanual plot drawing by Amin",
     "यह स्थान Amin द्वारा\nहाथ से प्लॉट बनाने के लिए है"},
    {Label::ExportPdf, "Export PDF", "PDF निर्यात करें"},
    {Label::OwnerHeading, "Owner", "मालिक का नाम"},
    {Label::KhataHeading, "Khata No", "खाता संख्या"},
    {Label::KhesraHeading, "Khesra No", "खेसरा संख्या"},
    {Label::LandDetailsPageHeading, "Land Details", "🧾 भूमि विवरण"},
    {Label::BoundaryPageHeading, "Boundary (Chauhaddi)", "🧱 चौहद्दी"},
    {Label::CalculationDetailsPageHeading, "Calculation Details", "🧮 गणना विवरण"},
    {Label::TotalAreaPage, "Total Area: ", "कुल क्षेत्रफल: "},
    {Label::RakbaHeading, "📏 Rakba", "📏 रकबा"},
};

}  // namespace

QString text(Label label, bool isHindi) {
  for (const Entry& entry : kLabels)
    if (entry.label == label) return QString::fromUtf8(isHindi ? entry.hindi : entry.english);
  return {};
}

QString exportDialogTitle() { return QStringLiteral("Export PDF"); }
QString fileNameLabel() { return QStringLiteral("File name"); }
// Has no extension because ReportFileName::pdfPath adds it, giving "Land_Report.pdf".
QString defaultFileName() { return QStringLiteral("Land_Report"); }
QString next() { return QStringLiteral("Next"); }
QString previewTitle() { return QStringLiteral("PDF Preview (A4)"); }
QString savePdf() { return QStringLiteral("Save PDF"); }
QString sharePdf() { return QStringLiteral("Share PDF"); }
// The blank at the end here and the one at the start of footerAfter() set the product name apart
// when the three runs are joined.
QString footerBefore() { return QStringLiteral("This report is generated using "); }
QString footerProduct() { return QStringLiteral("Zemlora"); }
QString footerAfter() {
  return QStringLiteral(" based on user-entered data. It is for personal reference only and is not an official or "
                        "legal document.");
}
QString savedMessage() { return QString::fromUtf8("PDF सफलतापूर्वक सेव हो गया"); }
// Ends in a colon and a blank so that a reason can follow directly.
QString failedMessagePrefix() { return QString::fromUtf8("PDF बनाते समय त्रुटि आई: "); }

}  // namespace zemlora::ReportLabels
