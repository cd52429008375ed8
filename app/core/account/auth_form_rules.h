#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

namespace zemlora {

// The sign-in and sign-up form's rules, without a window: the live error lines of its fields and
// the checks a submit makes before anything is sent.
class AuthFormRules {
public:
  // The most characters each field accepts.
  static constexpr int kUserIdLimit = 35;
  static constexpr int kNameLimit = 60;
  static constexpr int kEmailLimit = 60;
  static constexpr int kMobileLimit = 15;
  static constexpr int kPasswordLimit = 30;
  // The fewest characters of a user id worth asking the server about.
  static constexpr int kUserIdMinimum = 4;
  static constexpr int kAvailabilityDelayMs = 2000;

  static std::optional<QString> userIdError(const QString& text);
  static std::optional<QString> nameError(const QString& text);
  static std::optional<QString> emailError(const QString& text);
  static std::optional<QString> mobileError(const QString& text);
  static std::optional<QString> passwordError(const QString& text);
  // The e-mail entry without spaces, in lower case.
  static QString normalisedEmail(const QString& text);

  struct SignUpEntries {
    QString userId, name, email, mobile, password;
    bool anyErrorLine = false;
  };
  // The snack-bar text of a refused submit, or none when the request may go.
  static std::optional<QString> signUpRefusal(const SignUpEntries& entries, const QString& emailSuffix);
  static std::optional<QString> loginRefusal(const QString& email, const QString& password, const QString& emailSuffix);

  // A sign-in answer's text form, shown when it does not say "success": {key: value, key: value}.
  static QString answerText(const nlohmann::json& answer);
};

}  // namespace zemlora
