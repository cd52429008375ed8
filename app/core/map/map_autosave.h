#pragma once

#include <optional>

#include <QObject>
#include <QTimer>

#include "core/map/saved_map_project.h"

namespace zemlora {

class MapProjectStore;

// Keeps the shown map layer stored while the user edits: each edit hands over the layer as it is
// then, and the last one is written 100 ms after the last edit. A layer waiting to be written when
// another layer is handed over (a layer switch) is written at once, and one still waiting when the
// screen goes is written then, so no edit is lost.
class MapAutosave : public QObject {
  Q_OBJECT
public:
  static constexpr int kDelayMs = 100;

  explicit MapAutosave(MapProjectStore& store, QObject* parent = nullptr);
  ~MapAutosave() override;  // writes a pending layer

  // False (nothing scheduled) for a layer without plan file, name or root id: it has nowhere to go
  // until its first save gives it a name and a project.
  bool schedule(SavedMapProject layer);
  bool isPending() const { return _pending.has_value(); }
  // Writes a pending layer now; false when none waited.
  bool flush();

signals:
  void saved();

private:
  void write();

  MapProjectStore& _store;
  std::optional<SavedMapProject> _pending;
  QTimer _timer;
};

}  // namespace zemlora
