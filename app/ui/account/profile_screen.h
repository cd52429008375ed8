#pragma once

#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "core/account/profile_stats.h"
#include "ui/shell/shell.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zemlora {

class OverlayEntry;

// The signed-in user: photo, names, work statistics from the cached work records, contact details
// with e-mail verification by one-time code, and logout.
class ProfileScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kCodeWaitSeconds = 60;

  ProfileScreen(Shell shell, bool showBack, QWidget* parent = nullptr);

  // Reads the session keys and the work statistics again.
  void loadLocalData();
  const ProfileStats& stats() const { return _stats; }
  QLabel* userIdLabel() const { return _userId; }
  QLabel* nameLabel() const { return _name; }
  QLabel* earningsLabel() const { return _earnings; }
  QPushButton* verifyButton() const { return _verify; }
  QPushButton* logoutButton() const { return _logout; }
  QLabel* verifiedMark() const { return _verified; }
  int remainingSeconds() const;

private:
  QCoro::Task<> verifyTapped();
  void openCodeDialog();
  void refreshDialog();
  QCoro::Task<> verifyCode(QString code);
  QCoro::Task<> resend();
  QCoro::Task<> logout();
  void startCountdown();

  Shell _shell;
  ProfileStats _stats;
  QDateTime _resendTime;
  QTimer _countdown;
  bool _sending = false;

  QLabel* _photo;
  QLabel* _userId;
  QLabel* _name;
  QLabel* _completed;
  QLabel* _active;
  QLabel* _earnings;
  QLabel* _bio;
  QLabel* _email;
  QLabel* _mobile;
  QPushButton* _verify;
  QLabel* _verified;
  QPushButton* _logout;

  // The open verification dialog, if any.
  QPointer<OverlayEntry> _dialog;
  QLineEdit* _code = nullptr;
  QPushButton* _dialogVerify = nullptr;
  QLabel* _retry = nullptr;
  QPushButton* _resend = nullptr;
  bool _verifying = false;
  bool _resending = false;
};

}  // namespace zemlora
