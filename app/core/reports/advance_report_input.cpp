/*
 * Answers what the report page prints from the form's data: which heading stands for a key and
 * which extra rows are worth a line. Both look up their data without changing it, and anything not
 * found gives an empty result.
 */
#include "core/reports/advance_report_input.h"

namespace zemlora {

namespace {

struct Label {
  const char* key;
  const char* english;
  const char* hindi;
};

constexpr Label kPageLabels[] = {
    {"mauja", "Mauja", "मौजा"},
    {"thanaNo", "Thana No", "थाना नं"},
    {"thana", "Thana", "थाना"},
    {"anchal", "Anchal", "अंचल"},
    {"district", "District", "जिला"},
    {"pin", "Pin", "पिन"},
    {"north", "North", "उत्तर"},
    {"south", "South", "दक्षिण"},
    {"east", "East", "पूर्व"},
    {"west", "West", "पश्चिम"},
    {"khata", "Khata", "खाता"},
    {"khesra", "Khesra", "खेसरा"},
    {"rakba", "Rakba", "रकबा"},
    {"mobile", "Mobile No", "मोबाइल नं"},
    {"report", "Land Report", "भूमि विवरण"},
    {"surveyor", "Surveyor / Amin", "सर्वेयर / अमीन"},
    {"signature", "Signature", "हस्ताक्षर"},
};

}  // namespace

// Scans the table in order; a key it does not hold gives an empty string.
QString AdvanceReportInput::tableLabel(const QString& key, bool hindi) {
  for (const Label& label : kPageLabels)
    if (key == QLatin1String(label.key)) return QString::fromUtf8(hindi ? label.hindi : label.english);
  return {};
}

// A key missing from `labels` reads as empty text and so falls back to the table, just like a
// blank heading.
QString AdvanceReportInput::heading(const QString& key) const {
  const QString typed = labels.value(key);
  return typed.trimmed().isEmpty() ? tableLabel(key, isHindi) : typed;
}

// One filled half is enough to keep a row. Skipped rows close up, so a position in the result need
// not match the position in `extraRows`.
QList<AdvanceReportInput::ExtraRow> AdvanceReportInput::printedExtraRows(int index) const {
  QList<ExtraRow> rows;
  const auto found = extraRows.find(index);
  if (found == extraRows.end()) return rows;
  for (const ExtraRow& row : found->second)
    if (!row.label.trimmed().isEmpty() || !row.value.trimmed().isEmpty()) rows << row;
  return rows;
}

}  // namespace zemlora
