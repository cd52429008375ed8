/*
 * Serves saved calculations to a list view, building each row's card on first request and keeping
 * it in a cache slot at the same index as its entry. Both setters empty that cache, so the next
 * read of a row goes through card() and makeCard() again. data() flattens the cached card with
 * plainText() for the text roles.
 */
#include "core/history/history_list_model.h"

#include "core/app/app_text.h"

namespace zemlora {

HistoryListModel::HistoryListModel(QObject* parent) : QAbstractListModel(parent) {}

void HistoryListModel::setEntries(QList<CalculationHistoryModel> entries) {
  beginResetModel();
  _entries = std::move(entries);
  // One empty slot per entry: card() indexes with at(), which throws if the cache is shorter than
  // the list.
  _cards.assign(static_cast<size_t>(_entries.size()), std::nullopt);
  endResetModel();
}

void HistoryListModel::setLanguage(Language language) {
  if (language == _language) return;
  // Rows keep their number and order, so a layout change is enough; a model reset would invalidate
  // the persistent indexes views hold.
  emit layoutAboutToBeChanged();
  _language = language;
  _cards.assign(static_cast<size_t>(_entries.size()), std::nullopt);
  emit layoutChanged();
}

int HistoryListModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a valid parent is itself a row and has no children.
  return parent.isValid() ? 0 : static_cast<int>(_entries.size());
}

QVariant HistoryListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= _entries.size()) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == CardTextRole)
    return plainText(card(index.row()));
  return {};
}

const HistoryListModel::Card& HistoryListModel::card(int row) const {
  // The returned reference points into the cache, so it must not be held across setEntries() or a
  // change of language.
  std::optional<Card>& slot = _cards.at(static_cast<size_t>(row));
  if (!slot) slot = makeCard(_entries.at(row));
  return *slot;
}

HistoryListModel::Card HistoryListModel::makeCard(const CalculationHistoryModel& entry) const {
  Card card;
  card.time = CalculationHistoryModel::formatTimestamp(entry.timestamp);
  // A stored partition result that departs from the expected form falls back to the ordinary card.
  card.partition = BatwaraCardContent::forEntry(entry);
  // Headings and line lists stay empty here; plainText() branches on the same field and does not
  // read them.
  if (card.partition) {
    card.title = BatwaraCardContent::title();
    return card;
  }
  card.title = QStringLiteral("📜 ") + entry.screenName + QLatin1Char(' ') + AppText::calculation(_language);
  card.inputsHeading = AppText::inputs(_language) + QLatin1Char(':');
  for (const QString& line : entry.inputs) card.inputs.append(QStringLiteral("• ") + line);
  card.resultsHeading = AppText::results(_language) + QLatin1Char(':');
  for (const QString& line : entry.results) card.results.append(QStringLiteral("✓ ") + line);
  return card;
}

QString HistoryListModel::plainText(const Card& card) {
  QStringList lines{card.title, card.time};
  if (card.partition) {
    const BatwaraCardContent& p = *card.partition;
    lines << p.totalLine << p.plotLines << BatwaraCardContent::biharHeading() << p.biharPlotLines << p.biharTotalLine
          << BatwaraCardContent::sidesHeading() << p.sideLines << BatwaraCardContent::internalHeading()
          << p.internalLineLines;
  } else {
    lines << card.inputsHeading << card.inputs << card.resultsHeading << card.results;
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace zemlora
