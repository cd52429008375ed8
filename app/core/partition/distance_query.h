#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/partition/partition_point_names.h"

namespace zemlora {

// The partition editor's distance query: straight distances between named points, asked as pairs
// ("i-e, i-n", also "i.e", "i to e") or as a list ("p,o,l,m": every pair of it in order).
class DistanceQuery {
public:
  DistanceQuery() = delete;

  // "a-b = 12.34 ft" lines in asking order. Unknown names and malformed parts are skipped; an
  // empty query gives none.
  static QStringList evaluate(const QString& query, const QList<PartitionPointNames::Named>& names);
};

}  // namespace zemlora
