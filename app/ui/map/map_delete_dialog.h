#pragma once

#include "ui/map/map_dialog.h"

class QPushButton;

namespace zemlora {

// Asks before a project or a layer is deleted for good: "Delete Project" or "Delete Layer".
class MapDeleteDialog : public MapDialog {
  Q_OBJECT
public:
  enum class What { Project, Layer };
  explicit MapDeleteDialog(What what, QWidget* parent = nullptr);

  QPushButton* deleteButton() const { return _delete; }
  QPushButton* cancelButton() const { return _cancel; }

signals:
  void confirmed();

private:
  QPushButton* _delete;
  QPushButton* _cancel;
};

}  // namespace zemlora
