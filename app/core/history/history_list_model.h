#pragma once

#include <optional>
#include <vector>

#include <QAbstractListModel>

#include "core/app/language.h"
#include "core/partition/batwara_card_content.h"
#include "core/history/calculation_history_model.h"

namespace zemlora {

// The history screen's list: one card per saved calculation, newest first. A card's texts are
// made the first time it is asked for, so a long history costs nothing until it scrolls into view.
class HistoryListModel : public QAbstractListModel {
  Q_OBJECT
public:
  // What one card shows. A partition entry whose stored result has the expected form carries
  // `partition`; every other entry shows its input and result lines.
  struct Card {
    QString title;           // "📜 Rectangle Area Calculation"
    QString time;            // "05 Mar 2025  -  2:07 PM"
    QString inputsHeading;   // "Inputs:"
    QStringList inputs;      // "• …"
    QString resultsHeading;  // "Results:"
    QStringList results;     // "✓ …"
    std::optional<BatwaraCardContent> partition;
  };

  enum Roles { CardTextRole = Qt::UserRole + 1 };

  explicit HistoryListModel(QObject* parent = nullptr);

  void setEntries(QList<CalculationHistoryModel> entries);
  // The surrounding words follow the language; saved names and lines stay as saved.
  void setLanguage(Language language);
  Language language() const { return _language; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // Display and accessible text: the whole card as plain text, one line per row.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  const Card& card(int row) const;
  const CalculationHistoryModel& entry(int row) const { return _entries.at(row); }
  static QString plainText(const Card& card);

private:
  Card makeCard(const CalculationHistoryModel& entry) const;

  QList<CalculationHistoryModel> _entries;
  mutable std::vector<std::optional<Card>> _cards;
  Language _language = Language::English;
};

}  // namespace zemlora
