#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "ui/shell/shell.h"

class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zemlora {

class AccountField;

// Changing name, e-mail, mobile, bio and photo. Nothing reaches the store before the server took
// the update; then the screen closes and says so through `saved`.
class EditProfileScreen : public QWidget {
  Q_OBJECT
public:
  explicit EditProfileScreen(Shell shell, QWidget* parent = nullptr);

  AccountField* nameField() const { return _name; }
  AccountField* emailField() const { return _email; }
  AccountField* mobileField() const { return _mobile; }
  QPlainTextEdit* bioEdit() const { return _bio; }
  QPushButton* updateButton() const { return _update; }
  // Sets the photo as if chosen and compressed.
  void setPhoto(const QByteArray& jpegBytes);

signals:
  void saved();

private:
  void loadData();
  void onBioChanged();
  void showPhoto();
  QCoro::Task<> pickImage();
  QCoro::Task<> update();

  Shell _shell;
  QString _userId;
  QString _photoText;
  bool _googleUser = false;
  bool _saving = false;
  QToolButton* _avatar;
  AccountField* _name;
  AccountField* _email;
  AccountField* _mobile;
  QPlainTextEdit* _bio;
  QPushButton* _update;
};

}  // namespace zemlora
