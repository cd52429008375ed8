#pragma once

#include <exception>
#include <stdexcept>

#include <QString>

namespace zemlora {

// A refusal of the account or work services, with the message the user is shown. Its display text
// is "Exception: " followed by the message; the sign-in screen shows the message alone.
class AuthError : public std::runtime_error {
public:
  explicit AuthError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromUtf8(what()); }
  QString displayText() const { return QStringLiteral("Exception: ") + message(); }
};

// The text a screen shows for a failure: an AuthError's display text, a missing answer said as such,
// any other error's own text.
QString failureText(std::exception_ptr error);
// The same with every "Exception: " removed, as the sign-in screen shows it.
QString failureTextWithoutPrefix(std::exception_ptr error);

}  // namespace zemlora
