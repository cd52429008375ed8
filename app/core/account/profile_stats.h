#pragma once

#include <QString>

namespace zemlora {

// The profile's work statistics, from the cached work records: jobs done, jobs still open, and the
// money earned (every advance, plus the balance of the jobs paid).
struct ProfileStats {
  int completed = 0;
  int active = 0;
  double earnings = 0;

  // Fails when the cache is not a JSON list of objects.
  static ProfileStats fromWorksCache(const QString& cacheText);
  // "₹" and the earnings rounded to whole rupees.
  QString earningsText() const;
};

}  // namespace zemlora
