#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace zemlora {

class WorkListState;

// The records of the work list's selected tab as a list model. A change that keeps the same
// records in the same order updates the rows in place (their cards keep the focus); any other
// change resets the model.
class WorkListModel : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { IdRole = Qt::UserRole + 1, ExpandedRole };

  explicit WorkListModel(WorkListState& state, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  const nlohmann::json& record(int row) const { return _rows.at(row); }

private:
  void refresh();

  WorkListState& _state;
  QList<nlohmann::json> _rows;
  QStringList _ids;
};

}  // namespace zemlora
