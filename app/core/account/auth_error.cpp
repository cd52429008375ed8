/*
 * Turns a caught exception into the text a screen shows, by rethrowing it and matching its type.
 * The pointer must hold an exception, as rethrow_exception requires.
 */
#include "core/account/auth_error.h"

#include "platform/http_client.h"

namespace zemlora {

QString failureText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const AuthError& refusal) {
    // AuthError is also a std::exception, so its handler has to come before the general one, which
    // would drop the prefix.
    return refusal.displayText();
  } catch (const platform::NetworkError& network) {
    const QString text = QString::fromUtf8(network.what());
    const bool noAnswer = network.kind() == platform::NetworkError::Kind::NoAnswer ||
                          network.kind() == platform::NetworkError::Kind::TimedOut;
    return noAnswer ? QStringLiteral("The server could not be reached: ") + text : text;
  } catch (const std::exception& other) {
    return QString::fromUtf8(other.what());
  } catch (...) {
    return QStringLiteral("Something went wrong");
  }
}

QString failureTextWithoutPrefix(std::exception_ptr error) {
  return failureText(error).remove(QStringLiteral("Exception: "));
}

}  // namespace zemlora
