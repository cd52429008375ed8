/*
 * Delays writing a project until its canvas has been quiet for a while. Each change copies the
 * editor's state into the shared project at once and restarts the timer; the timer, an explicit
 * save or the destructor then hands the project to the storage.
 */
#include "core/partition/batwara_autosave.h"

#include <QPointer>

#include "core/partition/interactive_batwara_canvas_state.h"

namespace zemlora {

BatwaraAutosave::BatwaraAutosave(BatwaraProjectStorage& storage, std::shared_ptr<BatwaraProject> project,
                                 InteractiveBatwaraCanvasState* canvas, QObject* parent)
    : QObject(parent), _storage(storage), _project(std::move(project)), _canvas(canvas) {
  // Seeded from the project, so a save before the first setView() does not reset its stored view.
  if (_project) {
    _zoom = _project->zoom;
    _panEnabled = _project->panEnabled;
  }
  _timer.setSingleShot(true);
  _timer.setInterval(kDelayMs);
  connect(&_timer, &QTimer::timeout, this, [this] { saveNow(); });
  if (canvas) connect(canvas, &InteractiveBatwaraCanvasState::changed, this, &BatwaraAutosave::schedule);
}

BatwaraAutosave::~BatwaraAutosave() {
  // A destructor cannot await, so a pending change is handed over with shared ownership of the
  // project.
  if (!_timer.isActive() || !_project) return;
  takeOver();
  _storage.saveBehind(_project);
}

void BatwaraAutosave::setView(double zoom, bool panEnabled) {
  _zoom = zoom;
  _panEnabled = panEnabled;
}

void BatwaraAutosave::takeOver() {
  if (!_project) return;
  _project->zoom = _zoom;
  _project->panEnabled = _panEnabled;
  // Taken at every change, so the project holds the lines even if the canvas goes first.
  if (_canvas) _project->cutLines = _canvas->cutLines();
}

void BatwaraAutosave::schedule() {
  takeOver();
  _timer.start();
}

QCoro::Task<BatwaraProjectStorage::Outcome> BatwaraAutosave::saveNow() {
  // Stopped first, so the waiting change is not written a second time.
  _timer.stop();
  takeOver();
  // This object may be destroyed while the write is awaited; the signal is then skipped, but the
  // outcome is still returned.
  QPointer<BatwaraAutosave> self(this);
  const BatwaraProjectStorage::Outcome outcome = co_await _storage.save(_project);
  if (self) emit self->saved(outcome.ok, outcome.error);
  co_return outcome;
}

QCoro::Task<BatwaraProjectStorage::Outcome> BatwaraAutosave::flush() {
  if (_timer.isActive()) co_return co_await saveNow();
  co_await _storage.flush();
  co_return BatwaraProjectStorage::Outcome{true, {}};
}

}  // namespace zemlora
