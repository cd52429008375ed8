#pragma once

#include <optional>

#include <QDialog>
#include <QUrl>

namespace terrawick::plugins {

class PrivateWebView;

// The sign-in window: the provider's pages in a private web view, until the provider sends the
// browser to the callback address. That address ends the dialog (accepted) without being loaded;
// closing the window or Esc ends it with none.
class SignInDialog final : public QDialog {
  Q_OBJECT
public:
  SignInDialog(QUrl authorizeUrl, QString callbackPrefix, QString title, QWidget* parent = nullptr);

  const std::optional<QUrl>& callback() const { return _callback; }
  PrivateWebView* view() const { return _view; }

private:
  PrivateWebView* _view;
  std::optional<QUrl> _callback;
};

}  // namespace terrawick::plugins
