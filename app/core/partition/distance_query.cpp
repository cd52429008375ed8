/*
 * Answers a typed query with one distance line per pair of named points. Separators are first
 * reduced to "-", then commas split the query: with a dash anywhere the parts are read as pairs,
 * otherwise as single names to be paired with each other.
 */
#include "core/partition/distance_query.h"

#include <QHash>
#include <QRegularExpression>

#include "core/numbers/number_text.h"

namespace zemlora {

QStringList DistanceQuery::evaluate(const QString& query, const QList<PartitionPointNames::Named>& names) {
  static const QRegularExpression kTo(QStringLiteral("\\s+to\\s+"));
  static const QRegularExpression kDash(QStringLiteral("\\s*-\\s*"));
  QString q = query.trimmed().toLower();
  // "a.b", "a to b" and "a - b" all end up as "a-b".
  q.replace(QLatin1Char('.'), QLatin1Char('-'));
  q.replace(kTo, QStringLiteral("-"));
  q.replace(kDash, QStringLiteral("-"));
  if (q.isEmpty()) return {};

  QHash<QString, QPointF> points;
  // If a name occurs twice, the later point replaces the earlier.
  for (const PartitionPointNames::Named& named : names) points.insert(named.name, named.point);
  const auto line = [&points](const QString& a, const QString& b) {
    return a + QLatin1Char('-') + b + QStringLiteral(" = ") +
           NumberText::fixed(geometry::distance(points.value(a), points.value(b)), 2) + QStringLiteral(" ft");
  };

  QStringList results;
  const QStringList parts = q.split(QLatin1Char(','));
  if (q.contains(QLatin1Char('-'))) {
    for (const QString& part : parts) {
      const QStringList ends = part.split(QLatin1Char('-'));
      // "a-b-c" has three ends and is skipped, as is a lone "c" in "a-b, c".
      if (ends.size() != 2) continue;
      const QString a = ends[0].trimmed();
      const QString b = ends[1].trimmed();
      if (points.contains(a) && points.contains(b)) results.append(line(a, b));
    }
    return results;
  }
  QStringList known;
  for (const QString& part : parts)
    if (points.contains(part.trimmed())) known.append(part.trimmed());
  // Starting at i + 1 takes each pair once: a, b, c give a-b, a-c, b-c; a single name gives
  // nothing.
  for (qsizetype i = 0; i < known.size(); ++i)
    for (qsizetype j = i + 1; j < known.size(); ++j) results.append(line(known[i], known[j]));
  return results;
}

}  // namespace zemlora
