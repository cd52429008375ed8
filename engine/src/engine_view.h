#pragma once

#include <functional>
#include <vector>

#include <QPointer>
#include <QWidget>

namespace terrawick::engine {

// The engine's view: holds the application's root view and defines what a frame is — one finished
// layout and render of the root view. While the window is hidden a frame is rendered off screen,
// so "shown on the first frame" holds (and is testable) without a display.
class EngineView : public QWidget {
  Q_OBJECT
public:
  explicit EngineView(QWidget* parent = nullptr);

  void setRoot(QWidget* root);
  QWidget* root() const { return _root; }
  void requestFrame();
  void addNextFrameCallback(std::function<void()> callback);
  int frameCount() const { return _frameCount; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void produceFrame();
  void finishFrame();

  QPointer<QWidget> _root;
  std::vector<std::function<void()>> _nextFrame;
  bool _framePending = false;
  bool _awaitingPaint = false;
  int _frameCount = 0;
};

}  // namespace terrawick::engine
