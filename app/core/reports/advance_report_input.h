#pragma once

#include <map>
#include <optional>

#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>

namespace zemlora {

// Everything the land-record form hands to the advance report page, fixed while the page is open:
// the plots and their scale, the values as typed, the user's headings and the language of the moment.
struct AdvanceReportInput {
  struct ExtraRow {
    QString label;
    QString value;
    bool operator==(const ExtraRow&) const = default;
  };
  struct KhataRow {
    QString khata;
    QString khesra;
    QString rakba;
    bool operator==(const KhataRow&) const = default;
  };

  QList<QList<QPointF>> plots;
  std::optional<double> scaleFactor;
  // "mauja", "thanaNo", "thana", "anchal", "district", "pin", "north", "south", "east", "west", "mobile".
  QMap<QString, QString> values;
  // Land row 0 (mauja) to 5 (pin) → its extra rows, in order; rows without any have no entry.
  std::map<int, QList<ExtraRow>> extraRows;
  QList<KhataRow> khataRows;
  bool isHindi = false;
  // Heading key → the heading the user kept on the form.
  QMap<QString, QString> labels;

  QString value(const QString& key) const { return values.value(key); }

  // The page's heading for `key`: the user's when it is not blank (kept as typed), else the page's
  // own table in the page's language. Also "report", "surveyor" and "signature".
  QString heading(const QString& key) const;
  // The page's own table.
  static QString tableLabel(const QString& key, bool hindi);
  // The extra rows of land row `index` worth printing: those with a label or a value that is not blank.
  QList<ExtraRow> printedExtraRows(int index) const;
};

}  // namespace zemlora
