/*
 * Checks and corrects profile text with functions that depend on nothing but their arguments, so
 * the caller has to put a returned replacement or error line into the window itself. The live
 * checks look at one field at a time. An update then goes through refusal, which gets the outcome
 * of those live checks as a single flag.
 */
#include "core/account/profile_edit_rules.h"

#include <QStringList>

namespace zemlora {

std::optional<QString> ProfileEditRules::nameError(const QString& text) {
  if (text.size() > 50) return QStringLiteral("Max 50 characters allowed");
  return std::nullopt;
}

std::optional<QString> ProfileEditRules::mobileError(const QString& text) {
  if (text.size() > 10) return QStringLiteral("Only 10 digits allowed");
  return std::nullopt;
}

ProfileEditRules::EmailEdit ProfileEditRules::emailEdit(const QString& text) {
  EmailEdit edit;
  // A text with a space skips the length check: "A b@X" gives the replacement "ab@x", and
  // updatesError tells the caller to leave the error line alone.
  if (text.contains(QLatin1Char(' '))) {
    QString cleaned = text;
    cleaned.remove(QLatin1Char(' '));
    edit.replacement = cleaned.toLower();
    edit.updatesError = false;
    return edit;
  }
  if (text.size() > 50) edit.error = QStringLiteral("Max 50 characters allowed");
  return edit;
}

std::optional<ProfileEditRules::BioEdit> ProfileEditRules::bioEdit(const QString& text) {
  // Lines are line breaks plus one, so eight breaks make nine lines and are refused. This test
  // comes before the length test, so a text over both limits loses one character here and is not
  // cut to 150.
  if (text.count(QLatin1Char('\n')) + 1 > kBioLines) {
    QString shorter = text;
    shorter.chop(1);
    return BioEdit{shorter, true};
  }
  if (text.size() > kBioLimit) return BioEdit{text.left(kBioLimit), false};
  return std::nullopt;
}

QString ProfileEditRules::cleanBio(const QString& bio) {
  // Blank lines between paragraphs stay; "a\n\nb\n \n" becomes "a\n\nb".
  QStringList lines = bio.split(QLatin1Char('\n'));
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  return lines.join(QLatin1Char('\n'));
}

// The first failing check decides the message, and the suffix must match in case as well.
std::optional<QString> ProfileEditRules::refusal(const QString& userId, const QString& email, const QString& emailSuffix,
                                                 bool anyErrorLine) {
  if (userId.contains(QLatin1Char(' '))) return QStringLiteral("User ID cannot contain spaces");
  if (!email.trimmed().endsWith(emailSuffix)) return QStringLiteral("Please Enter Valid Email ID");
  if (anyErrorLine) return QStringLiteral("Please fix errors first");
  return std::nullopt;
}

}  // namespace zemlora
