#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "ui/shell/shell.h"

namespace zemlora {

class OverlayEntry;

// The first screen: the splash picture while the start finishes (connectivity, app configuration,
// promo slides, cloud initialisation), then the home screen in its place. Ten seconds without moving
// on bring up the "Internet Connection Required" notice.
class SplashScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kTimeoutMs = 10000;
  static constexpr int kSettleMs = 500;

  explicit SplashScreen(Shell shell, QWidget* parent = nullptr);

  bool navigated() const { return _navigated; }
  bool timeoutDialogShown() const { return _timeoutDialogShown; }
  // The picture for a width: the wide one from 900 up.
  static QString imageFor(int width);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // Once per run, on the home screen: the preferences could not be read and are not saved.
  static void showPreferencesNotSavedNotice(Shell shell);
  static QCoro::Task<> _boot(QPointer<SplashScreen> self, Shell shell);
  void _showNoInternetDialog();
  void _showInternetTimeoutDialog();
  void onTimeout();
  void moveOn();

  Shell _shell;
  bool _navigated = false;
  bool _timeoutDialogShown = false;
  QPixmap _wide, _narrow;
  QList<QPointer<OverlayEntry>> _dialogs;
};

}  // namespace zemlora
