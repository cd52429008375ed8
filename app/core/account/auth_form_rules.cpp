/*
 * Checks form entries and builds the texts shown for them, without keeping state. The field rules
 * give an error line or nothing; the two refusal checks return the first problem found, so their
 * order decides which message appears.
 */
#include "core/account/auth_form_rules.h"

#include <QRegularExpression>

namespace zemlora {

namespace {

// The limit itself is allowed: with 25, a text of 25 characters passes and one of 26 gets the
// message.
std::optional<QString> over(const QString& text, int limit, const char* message) {
  if (text.size() > limit) return QString::fromUtf8(message);
  return std::nullopt;
}

// Works in turn with answerText(), which handles objects, so nested objects keep the same form.
// Arrays and other values appear as plain JSON.
QString valueText(const nlohmann::json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_object()) return AuthFormRules::answerText(value);
  return QString::fromStdString(value.dump());
}

}  // namespace

std::optional<QString> AuthFormRules::userIdError(const QString& text) { return over(text, 25, "Max 25 characters allowed"); }
std::optional<QString> AuthFormRules::nameError(const QString& text) { return over(text, 50, "Max 50 characters allowed"); }
std::optional<QString> AuthFormRules::emailError(const QString& text) { return over(text, 50, "Max 50 characters allowed"); }
std::optional<QString> AuthFormRules::mobileError(const QString& text) { return over(text, 10, "Only 10 digits allowed"); }
std::optional<QString> AuthFormRules::passwordError(const QString& text) {
  return over(text, 22, "Max 22 characters allowed");
}

QString AuthFormRules::normalisedEmail(const QString& text) {
  QString result = text;
  result.remove(QLatin1Char(' '));
  return result.toLower();
}

std::optional<QString> AuthFormRules::signUpRefusal(const SignUpEntries& entries, const QString& emailSuffix) {
  if (entries.userId.size() < kUserIdMinimum) return QStringLiteral("User ID must be at least 4 characters");
  if (entries.userId.contains(QLatin1Char(' '))) return QStringLiteral("Please enter valid user id (no spaces allowed)");
  // The comparison is case-sensitive, and only blanks around the entry are ignored.
  if (!entries.email.trimmed().endsWith(emailSuffix)) return QStringLiteral("Please Enter Valid Email ID");
  // Length errors are not worked out again here; the caller must set anyErrorLine from the field
  // rules.
  if (entries.anyErrorLine) return QStringLiteral("Please fix errors before continuing");
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  // An empty mobile passes, since the number is optional; "123456789" is refused for having nine
  // characters.
  if (!entries.mobile.isEmpty() && (entries.mobile.size() != 10 || !digits.match(entries.mobile).hasMatch()))
    return QStringLiteral("Enter valid 10-digit mobile number");
  return std::nullopt;
}

std::optional<QString> AuthFormRules::loginRefusal(const QString& email, const QString& password,
                                                   const QString& emailSuffix) {
  // A password of blanks alone counts as missing.
  if (password.trimmed().isEmpty()) return QStringLiteral("Please enter password");
  if (!email.trimmed().endsWith(emailSuffix)) return QStringLiteral("Please Enter Valid Email ID");
  return std::nullopt;
}

QString AuthFormRules::answerText(const nlohmann::json& answer) {
  if (!answer.is_object()) return valueText(answer);
  QStringList parts;
  // nlohmann::json iterates keys in sorted order, so {"b":1,"a":{"c":"x"}} gives {a: {c: x}, b:
  // 1}.
  for (const auto& [key, value] : answer.items()) parts.append(QString::fromStdString(key) + QStringLiteral(": ") + valueText(value));
  return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

}  // namespace zemlora
