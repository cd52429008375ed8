/*
 * Mirrors the rows of WorkListState::shown() into two parallel lists, the records and their ids,
 * when the state emits changed. The ids decide what views are told: the same sequence gives
 * dataChanged, another one a reset. The expanded flag is read from the state in data(), so the
 * state must outlive the model.
 */
#include "core/work/work_list_model.h"

#include "core/work/work_list_rules.h"
#include "core/work/work_list_state.h"
#include "core/work/work_record.h"

namespace zemlora {

WorkListModel::WorkListModel(WorkListState& state, QObject* parent) : QAbstractListModel(parent), _state(state) {
  connect(&state, &WorkListState::changed, this, &WorkListModel::refresh);
  refresh();
}

void WorkListModel::refresh() {
  QList<nlohmann::json> rows = _state.shown();
  QStringList ids;
  for (const auto& record : rows) ids.append(WorkService::recordId(record));
  if (ids == _ids) {
    _rows = std::move(rows);
    // An empty list has no last row to name in the range.
    if (!_rows.isEmpty()) emit dataChanged(index(0), index(static_cast<int>(_rows.size()) - 1));
    return;
  }
  beginResetModel();
  _rows = std::move(rows);
  _ids = std::move(ids);
  endResetModel();
}

int WorkListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant WorkListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= _rows.size()) return {};
  const nlohmann::json& record = _rows.at(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return WorkRecord::text(record, "customer_name");
    case Qt::AccessibleTextRole:
      // The two-text form of arg fills both places in one pass, so a %2 inside a customer's name
      // stays as typed.
      return QStringLiteral("Name: %1, %2").arg(WorkRecord::text(record, "customer_name"), WorkListRules::dateLine(record));
    case IdRole:
      return _ids.at(index.row());
    case ExpandedRole:
      return _state.isExpanded(_ids.at(index.row()));
    default:
      return {};
  }
}

}  // namespace zemlora
