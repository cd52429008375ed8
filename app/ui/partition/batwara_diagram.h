#pragma once

#include <QWidget>

#include "core/partition/batwara_result.h"

namespace zemlora {

// The drawing of a stored partition result: 280 px high, as wide as its place, in a thin green
// rounded frame with a 12 px gap below it.
class BatwaraDiagram : public QWidget {
  Q_OBJECT
public:
  explicit BatwaraDiagram(BatwaraResult result, QWidget* parent = nullptr);

  const BatwaraResult& result() const { return _result; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  BatwaraResult _result;
};

}  // namespace zemlora
