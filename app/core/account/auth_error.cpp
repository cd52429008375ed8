#include "core/account/auth_error.h"

namespace zemlora {

QString failureText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const AuthError& refusal) {
    return refusal.displayText();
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
