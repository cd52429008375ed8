#pragma once

#include <memory>

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include "core/partition/batwara_project_storage.h"

namespace zemlora {

class InteractiveBatwaraCanvasState;

// Keeps an open project's file in step with the editor: every change of the canvas's lines (moves,
// adds, removals, locks, undo and redo) takes the lines and the view settings into the project and
// writes it 700 ms after the last change. A change still waiting when the editor closes is written
// then (flush(), or at the latest when this object goes), so no edit is lost.
class BatwaraAutosave : public QObject {
  Q_OBJECT
public:
  static constexpr int kDelayMs = 700;

  BatwaraAutosave(BatwaraProjectStorage& storage, std::shared_ptr<BatwaraProject> project,
                  InteractiveBatwaraCanvasState* canvas, QObject* parent = nullptr);
  ~BatwaraAutosave() override;  // writes a pending change behind

  const std::shared_ptr<BatwaraProject>& project() const { return _project; }
  // The editor's zoom and pan mode, saved with the lines.
  void setView(double zoom, bool panEnabled);
  bool isPending() const { return _timer.isActive(); }

  // Takes the current state into the project and (re)starts the delay.
  void schedule();
  // Writes now: the explicit "Save Project". Resolves once the file holds it.
  QCoro::Task<BatwaraProjectStorage::Outcome> saveNow();
  // Writes a pending change now and resolves once the file holds it (at once when nothing waits).
  QCoro::Task<BatwaraProjectStorage::Outcome> flush();

signals:
  // A write ended; `ok` false when it failed (the next change tries again).
  void saved(bool ok, const QString& error);

private:
  void takeOver();

  BatwaraProjectStorage& _storage;
  std::shared_ptr<BatwaraProject> _project;
  QPointer<InteractiveBatwaraCanvasState> _canvas;
  double _zoom = 1.0;
  bool _panEnabled = false;
  QTimer _timer;
};

}  // namespace zemlora
