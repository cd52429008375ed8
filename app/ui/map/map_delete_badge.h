#pragma once

#include <QAbstractButton>

namespace zemlora {

// The small red badge with a white cross beside the selected vertex in edit mode: deletes it.
class MapDeleteBadge : public QAbstractButton {
  Q_OBJECT
public:
  explicit MapDeleteBadge(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zemlora
