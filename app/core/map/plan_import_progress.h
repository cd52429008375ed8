#pragma once

#include <QObject>
#include <QTimer>

namespace zemlora {

// What the progress view shows while a plan is imported: whether an import runs and how far it is.
// The value is simulated (decoding and rendering report no progress of their own): it creeps towards
// 0.98 at a pace that follows the PDF quality, and only the finished import sets 1.
class PlanImportProgress : public QObject {
  Q_OBJECT
public:
  explicit PlanImportProgress(QObject* parent = nullptr);

  bool isProcessing() const { return _processing; }
  double progress() const { return _progress; }
  // The timer's period for the running import, for tests.
  int periodMs() const { return _timer.interval(); }

  // A file was chosen: processing from 0, advancing with the pace of `quality`.
  void start(double quality);
  // The work is done: 1, the timer stopped; still processing until `end()`.
  void complete();
  // Processing over (done or failed): the timer stopped.
  void end();

signals:
  void changed();

private:
  void tick();

  QTimer _timer;
  bool _processing = false;
  double _progress = 0;
  double _speed = 1;
};

}  // namespace zemlora
