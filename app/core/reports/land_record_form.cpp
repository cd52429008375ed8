/*
 * Holds the form's typed values, headings and rows, and applies the limits on each edit. Values
 * and headings sit in maps by field key, while extra rows sit in a map by land row. The key lists
 * fix which fields a language change, a hand-off or a save goes through. The report input is a
 * copy of the present state, whereas saving writes the mobile number and the recent lists to the
 * preferences.
 */
#include "core/reports/land_record_form.h"

#include "platform/preference_store.h"

namespace zemlora {

namespace {

struct Label {
  const char* key;
  const char* english;
  const char* hindi;
};

// "khata" here is a section title, while the column of that name has its own entry, "khata_col";
// defaultHeading leads from one to the other.
constexpr Label kFormLabels[] = {
    {"land", "Land Details", "भूमि विवरण"},
    {"khata", "Khata Details", "खाता विवरण"},
    {"boundary", "Boundary", "सीमा विवरण"},
    {"contact", "Contact", "संपर्क"},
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
    {"khata_col", "Khata", "खाता"},
    {"khesra", "Khesra", "खेसरा"},
    {"rakba", "Rakba", "रकबा"},
    {"mobile", "Mobile No", "मोबाइल नं"},
};

// The headings as the form opens, whatever the language.
constexpr std::pair<const char*, const char*> kStartHeadings[] = {
    {"mauja", "Mauja"},   {"thanaNo", "Thana No"}, {"thana", "Thana"}, {"anchal", "Anchal"}, {"district", "District"},
    {"pin", "Pin"},       {"khata", "Khata"},      {"khesra", "Khesra"}, {"rakba", "Rakba"}, {"north", "North"},
    {"south", "South"},   {"east", "East"},        {"west", "West"},   {"mobile", "Mobile"}};

// Serves both as the field's key in the form's values and as its preference key.
const QString kMobileKey = QStringLiteral("mobile");

}  // namespace

const QStringList& LandRecordForm::sectionKeys() {
  static const QStringList keys{"land", "khata", "boundary", "contact"};
  return keys;
}

const QStringList& LandRecordForm::landKeys() {
  static const QStringList keys{"mauja", "thanaNo", "thana", "anchal", "district", "pin"};
  return keys;
}

const QStringList& LandRecordForm::boundaryKeys() {
  static const QStringList keys{"north", "south", "east", "west"};
  return keys;
}

const QStringList& LandRecordForm::khataKeys() {
  static const QStringList keys{"khata", "khesra", "rakba"};
  return keys;
}

const QStringList& LandRecordForm::headingKeys() {
  static const QStringList keys{"mauja",  "thanaNo", "thana", "anchal", "district", "pin",  "khata",
                                "khesra", "rakba",   "north", "south",  "east",     "west", "mobile"};
  return keys;
}

// Leaves out "mobile", which is stored as a single string, so no preference key is used for both a
// string and a list.
const QStringList& LandRecordForm::recentKeys() {
  static const QStringList keys = landKeys() + boundaryKeys();
  return keys;
}

QString LandRecordForm::label(const QString& key, bool hindi) {
  for (const Label& label : kFormLabels)
    if (key == QLatin1String(label.key)) return QString::fromUtf8(hindi ? label.hindi : label.english);
  return {};
}

// Without this step a language change would head the khata column "Khata Details" instead of
// "Khata".
QString LandRecordForm::defaultHeading(const QString& key) {
  return key == QLatin1String("khata") ? QStringLiteral("khata_col") : key;
}

// Starts with one blank khata row, the minimum that removeKhataRow keeps from then on.
LandRecordForm::LandRecordForm() {
  for (const auto& [key, text] : kStartHeadings) _headings[QLatin1String(key)] = QLatin1String(text);
  _khataRows.append(AdvanceReportInput::KhataRow{});
}

void LandRecordForm::setEditing(const QString& section, bool on) {
  if (on)
    _editing.insert(section);
  else
    _editing.remove(section);
}

// A row out of range or an unknown column name changes nothing.
void LandRecordForm::setKhataCell(int row, const QString& column, const QString& text) {
  if (row < 0 || row >= _khataRows.size()) return;
  AdvanceReportInput::KhataRow& cells = _khataRows[row];
  if (column == QLatin1String("khata")) cells.khata = text;
  else if (column == QLatin1String("khesra")) cells.khesra = text;
  else if (column == QLatin1String("rakba")) cells.rakba = text;
}

QString LandRecordForm::addKhataRow() {
  if (_khataRows.size() >= kMaxKhataRows) return QStringLiteral("Maximum 5 rows allowed");
  _khataRows.append(AdvanceReportInput::KhataRow{});
  return {};
}

// The last row goes, whatever it holds.
QString LandRecordForm::removeKhataRow() {
  if (_khataRows.size() < 2) return QStringLiteral("At least 1 row required");
  _khataRows.removeLast();
  return {};
}

int LandRecordForm::extraRowCount() const {
  int count = 0;
  for (const auto& [index, rows] : _extraRows) count += int(rows.size());
  return count;
}

// The limit is shared by all land rows: two extra rows under mauja and one under pin use it up.
QString LandRecordForm::addExtraRow(int landRow) {
  if (landRow < 0 || landRow >= landKeys().size()) return {};
  if (extraRowCount() >= kMaxExtraRows) return QStringLiteral("Maximum 3 extra Row can add");
  _extraRows[landRow].append(AdvanceReportInput::ExtraRow{});
  return {};
}

// An entry is erased along with its last row, so a list found here always has at least one row and
// removeLast has something to remove.
void LandRecordForm::removeExtraRow(int landRow) {
  const auto found = _extraRows.find(landRow);
  if (found == _extraRows.end()) return;
  found->second.removeLast();
  if (found->second.isEmpty()) _extraRows.erase(found);
}

// Replaces an existing row only; adding is left to addExtraRow, which checks the limit.
void LandRecordForm::setExtraRow(int landRow, int index, const AdvanceReportInput::ExtraRow& row) {
  const auto found = _extraRows.find(landRow);
  if (found == _extraRows.end() || index < 0 || index >= found->second.size()) return;
  found->second[index] = row;
}

// Overwrites every heading, even one the user has blanked. The mobile heading opens as "Mobile"
// and becomes "Mobile No" after a change to English.
void LandRecordForm::updateLabels(bool hindi) {
  for (const QString& key : headingKeys()) _headings[key] = label(defaultHeading(key), hindi);
}

// Rows are copied as they are, blank ones included; printedExtraRows later drops the blank extra
// rows. `isHindi` does not translate the headings here, it only tells the page which language to
// fall back on.
AdvanceReportInput LandRecordForm::reportInput(const LandRecordHandOff& handOff, bool isHindi) const {
  AdvanceReportInput input;
  input.plots = handOff.plots;
  input.scaleFactor = handOff.scaleFactor;
  for (const QString& key : recentKeys()) input.values[key] = value(key);
  input.values[kMobileKey] = value(kMobileKey);
  input.extraRows = _extraRows;
  input.khataRows = _khataRows;
  input.isHindi = isHindi;
  for (const QString& key : headingKeys()) input.labels[key] = heading(key);
  return input;
}

// Matches the exact text, so "Patna" and "Patna " are two entries. Using C on [A, B, C] gives [C,
// A, B]; an eleventh distinct value pushes out the one at the end.
QStringList LandRecordForm::withRecent(QStringList list, const QString& value) {
  if (value.trimmed().isEmpty()) return list;
  list.removeOne(value);
  list.prepend(value);
  if (list.size() > kRecentValues) list.resize(kRecentValues);
  return list;
}

// The mobile number is written even when blank, which clears the one kept before, while a blank
// field leaves its recent list as it was.
void LandRecordForm::saveTyped(platform::PreferenceStore& preferences) const {
  preferences.setString(kMobileKey, value(kMobileKey));
  for (const QString& key : recentKeys()) {
    const QString typed = value(key);
    if (typed.trimmed().isEmpty()) continue;
    // A field with no stored list yet starts from an empty one.
    preferences.setStringList(key, withRecent(preferences.getStringList(key).value_or(QStringList()), typed));
  }
}

QString LandRecordForm::storedMobile(const platform::PreferenceStore& preferences) {
  return preferences.getString(kMobileKey).value_or(QString());
}

}  // namespace zemlora
