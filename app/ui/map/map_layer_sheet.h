#pragma once

#include <QList>
#include <QWidget>

#include "core/map/saved_map_project.h"
#include "ui/map/map_project_card.h"

class QToolButton;

namespace zemlora {

// The bottom sheet of one stored project: its layers, the project's first layer first, then the
// others pinned first and newest first. A layer pressed opens it; its menu acts on that layer.
class MapLayerSheet : public QWidget {
  Q_OBJECT
public:
  explicit MapLayerSheet(const QList<SavedMapProject>& group, QWidget* parent = nullptr);

  const QList<MapProjectCard*>& items() const { return _items; }
  QToolButton* backButton() const { return _back; }

signals:
  void closeRequested();
  void actionChosen(const zemlora::SavedMapProject& layer, zemlora::MapProjectCard::Action action);

private:
  QList<MapProjectCard*> _items;
  QToolButton* _back;
};

}  // namespace zemlora
