#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace zemlora {

// What the main area shows while a plan is imported: a spinner, the percentage, a bar and the
// stage of the work, whose text fades in when it changes.
class MapProgressView : public QWidget {
  Q_OBJECT
public:
  explicit MapProgressView(QWidget* parent = nullptr);

  void setProgress(double progress);
  QString percentText() const;
  QString stageText() const;

private:
  QLabel* _percent;
  QProgressBar* _bar;
  QLabel* _stage;
  QGraphicsOpacityEffect* _stageFade;
  QPropertyAnimation* _fadeIn;
};

}  // namespace zemlora
