#pragma once

#include <optional>

#include <QString>

namespace zemlora {

// The profile editor's rules, without a window: live error lines, the bio's limits, and the checks
// an update makes before anything is sent.
class ProfileEditRules {
public:
  static constexpr int kNameLimit = 60;
  static constexpr int kEmailLimit = 60;
  static constexpr int kMobileLimit = 15;
  static constexpr int kBioLimit = 150;
  static constexpr int kBioLines = 8;

  static std::optional<QString> nameError(const QString& text);
  static std::optional<QString> mobileError(const QString& text);

  // An e-mail edit: a text with a space is replaced (spaces gone, lower case) and its error line
  // left as it was; otherwise only the error line follows the text.
  struct EmailEdit {
    std::optional<QString> replacement;
    bool updatesError = true;
    std::optional<QString> error;
  };
  static EmailEdit emailEdit(const QString& text);

  // A bio edit: more than eight lines loses the last character (and says so); more than 150
  // characters are cut to 150. None when the text may stay as typed.
  struct BioEdit {
    QString text;
    bool tooManyLines = false;
  };
  static std::optional<BioEdit> bioEdit(const QString& text);

  // The bio without its trailing blank lines.
  static QString cleanBio(const QString& bio);

  // The snack-bar text of a refused update, or none when it may go.
  static std::optional<QString> refusal(const QString& userId, const QString& email, const QString& emailSuffix,
                                        bool anyErrorLine);
};

}  // namespace zemlora
