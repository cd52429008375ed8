#pragma once

#include <QList>

namespace zemlora {

// The result of a count-driven calculator: one area per figure (square feet; 0 for a figure whose
// lengths are missing or not positive) and their total.
struct FormAreas {
  QList<double> areas;
  double total = 0;
};

}  // namespace zemlora
