#pragma once

#include <QWidget>

namespace zemlora {

// Shown in the main window when the start could not complete: what failed, and a way out that ends
// the program with a non-zero exit code (closing the window does the same).
class StartupErrorView : public QWidget {
  Q_OBJECT
public:
  static constexpr int kExitCode = 1;

  explicit StartupErrorView(const QString& reason, QWidget* parent = nullptr);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  bool _watchingWindow = false;
};

}  // namespace zemlora
