#pragma once

#include <map>

#include <QList>
#include <QMap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include "core/reports/advance_report_input.h"
#include "core/reports/land_record_hand_off.h"

namespace zemlora::platform {
class PreferenceStore;
}

namespace zemlora {

// What the user types on the land-record form, and the form's rules: editable headings, the khata
// rows (1 to 5), up to three extra rows under the land rows, the language change that rewrites the
// headings, the recent values kept per field, and what "Make Report" hands to the report page.
// No widgets: the screen shows it and forwards every edit.
class LandRecordForm {
public:
  static constexpr int kMaxKhataRows = 5;
  static constexpr int kMaxExtraRows = 3;
  static constexpr int kRecentValues = 10;
  // The window the report page needs: tall enough for an A4 page, and the usual minimum after it.
  static constexpr QSize kReportMinimumSize{450, 775};
  static constexpr QSize kUsualMinimumSize{450, 500};

  // Section keys, in their order on the form.
  static const QStringList& sectionKeys();
  // The six land rows, index 0 (mauja) to 5 (pin).
  static const QStringList& landKeys();
  static const QStringList& boundaryKeys();
  // The khata table's three columns.
  static const QStringList& khataKeys();
  // Every editable heading, in the order the report page is given them.
  static const QStringList& headingKeys();
  // The values whose recent entries are kept, in the order they are saved.
  static const QStringList& recentKeys();

  // The form's label table (section titles and the headings a language change writes).
  static QString label(const QString& key, bool hindi);
  // The heading key whose value field `key` fills ("khata" ← "khata_col" in the table, and so on).
  static QString defaultHeading(const QString& key);

  LandRecordForm();

  bool isEditing(const QString& section) const { return _editing.contains(section); }
  void setEditing(const QString& section, bool on);

  QString heading(const QString& key) const { return _headings.value(key); }
  void setHeading(const QString& key, const QString& text) { _headings[key] = text; }
  QString value(const QString& key) const { return _values.value(key); }
  void setValue(const QString& key, const QString& text) { _values[key] = text; }

  // The khata rows; each answers an empty text, or the message that says why nothing changed.
  const QList<AdvanceReportInput::KhataRow>& khataRows() const { return _khataRows; }
  void setKhataCell(int row, const QString& column, const QString& text);
  QString addKhataRow();
  QString removeKhataRow();

  const std::map<int, QList<AdvanceReportInput::ExtraRow>>& extraRows() const { return _extraRows; }
  int extraRowCount() const;
  QString addExtraRow(int landRow);
  // Removes the last extra row of `landRow`, if it has one.
  void removeExtraRow(int landRow);
  void setExtraRow(int landRow, int index, const AdvanceReportInput::ExtraRow& row);

  // All fourteen headings from the label table in that language; the user's edits go.
  void updateLabels(bool hindi);

  // What the report page is given, with the values as typed.
  AdvanceReportInput reportInput(const LandRecordHandOff& handOff, bool isHindi) const;

  // A recent-values list after `value` was used: it goes to the front once, at most ten are kept;
  // a blank value changes nothing.
  static QStringList withRecent(QStringList list, const QString& value);
  // "Make Report"'s writes: the mobile number as typed, then each recent-values list.
  void saveTyped(platform::PreferenceStore& preferences) const;
  // The mobile number kept from the last report (empty when none).
  static QString storedMobile(const platform::PreferenceStore& preferences);

private:
  QSet<QString> _editing;
  QMap<QString, QString> _headings;
  QMap<QString, QString> _values;
  QList<AdvanceReportInput::KhataRow> _khataRows;
  std::map<int, QList<AdvanceReportInput::ExtraRow>> _extraRows;
};

}  // namespace zemlora
