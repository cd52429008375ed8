/*
 * Pins down the input rules of the account forms and the figures on the profile page, all as plain
 * function calls without network or stored state. The form rules come in two kinds: live error
 * lines for a single field, and refusals that check a whole form in a fixed order and return the
 * first problem found. An absent value means the input is accepted. The profile figures are added
 * up from the cached list of works, and the last test covers the rules for editing an existing
 * profile.
 */
#include <gtest/gtest.h>

#include "core/account/auth_form_rules.h"
#include "core/account/profile_stats.h"

namespace zemlora {
namespace {

// Several lengths sit right at a limit: 25 characters pass for a user id and 26 do not, 10 digits
// pass for a mobile number and 11 do not. The normalised e-mail loses its inner space as well as
// the outer ones, and is lowered.
TEST(AuthFormRules, LiveErrorLines) {
  EXPECT_EQ(AuthFormRules::userIdError(QString(25, 'a')), std::nullopt);
  EXPECT_EQ(AuthFormRules::userIdError(QString(26, 'a')), "Max 25 characters allowed");
  EXPECT_EQ(AuthFormRules::nameError(QString(51, 'a')), "Max 50 characters allowed");
  EXPECT_EQ(AuthFormRules::emailError(QString(50, 'a')), std::nullopt);
  EXPECT_EQ(AuthFormRules::mobileError("12345678901"), "Only 10 digits allowed");
  EXPECT_EQ(AuthFormRules::mobileError("1234567890"), std::nullopt);
  EXPECT_EQ(AuthFormRules::passwordError(QString(23, 'p')), "Max 22 characters allowed");
  EXPECT_EQ(AuthFormRules::normalisedEmail(" Ram Amin@Gmail.COM "), "ramamin@gmail.com");
}

// The rows show which problem wins. "ami" comes with the bad address "x", yet the user id is
// reported. The 26-character id passes the checks on minimum length, spaces and address ending,
// and is stopped only by its live error line. An address with spaces around it still reaches the
// mobile check, and an empty mobile number is accepted while "12345" is not.
TEST(AuthFormRules, SignUpChecksInTheirOrder) {
  const QString suffix = "@gmail.com";
  struct Case {
    AuthFormRules::SignUpEntries entries;
    std::optional<QString> refusal;
  };
  const Case cases[] = {
      {{"ami", "", "x", "", "", true}, "User ID must be at least 4 characters"},
      {{"ram amin", "", "ram@gmail.com", "", "", false}, "Please enter valid user id (no spaces allowed)"},
      {{"ramamin", "", "ram@yahoo.com", "", "", true}, "Please Enter Valid Email ID"},
      {{QString(26, 'a'), "", "ram@gmail.com", "", "", true}, "Please fix errors before continuing"},
      {{"ramamin", "", " ram@gmail.com ", "12345", "", false}, "Enter valid 10-digit mobile number"},
      {{"ramamin", "", "ram@gmail.com", "12345abcde", "", false}, "Enter valid 10-digit mobile number"},
      {{"ramamin", "", "ram@gmail.com", "", "", false}, std::nullopt},
      {{"ramamin", "", "ram@gmail.com", "9876543210", "", false}, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AuthFormRules::signUpRefusal(c.entries, suffix), c.refusal) << c.entries.userId.toStdString();
  // A password made only of spaces counts as empty.
  EXPECT_EQ(AuthFormRules::loginRefusal("ram@gmail.com", "  ", suffix), "Please enter password");
  EXPECT_EQ(AuthFormRules::loginRefusal("ram@yahoo.com", "pw", suffix), "Please Enter Valid Email ID");
  // A long password is no refusal at login: error lines count only at sign-up.
  EXPECT_EQ(AuthFormRules::loginRefusal("ram@gmail.com", QString(23, 'p'), suffix), std::nullopt);
}

TEST(AuthFormRules, AnswerTextListsTheEntries) {
  // The keys come out as message, then success, although they were built the other way round,
  // because nlohmann::json keeps object keys sorted.
  EXPECT_EQ(AuthFormRules::answerText(nlohmann::json{{"success", false}, {"message", "blocked"}}),
            "{message: blocked, success: false}");
}

TEST(ProfileStats, CountsJobsAndEarnings) {
  // Row by row: the first is paid, so both fees count, 500 + 1500.5. The second is unpaid and adds
  // only its booking fee of 250. The third adds nothing, since "abc" and null count as 0, and its
  // boolean true does not make it completed as the text "true" would. The fourth has a numeric fee
  // of 100 and no flags, so it is active.
  const ProfileStats stats = ProfileStats::fromWorksCache(QString::fromUtf8(R"([
    {"is_completed":"true","is_paid":"true","booking_fee":"500","remaining_fee":"1500.5"},
    {"is_completed":"false","is_paid":"false","booking_fee":"250","remaining_fee":"900"},
    {"is_completed":true,"is_paid":"true","booking_fee":"abc","remaining_fee":null},
    {"booking_fee":100}
  ])"));
  EXPECT_EQ(stats.completed, 1);
  EXPECT_EQ(stats.active, 3);
  EXPECT_DOUBLE_EQ(stats.earnings, 500 + 1500.5 + 250 + 100);
  // The sum is 2350.5 and is shown as 2351, so the half is rounded up; rounding to the even
  // neighbour would give 2350.
  EXPECT_EQ(stats.earningsText(), QString::fromUtf8("₹2351"));
  EXPECT_EQ(ProfileStats{}.earningsText(), QString::fromUtf8("₹0"));
  // The cache must be an array whose entries are objects. Other JSON throws instead of counting as
  // an empty list.
  EXPECT_THROW(ProfileStats::fromWorksCache("{}"), std::runtime_error);
  EXPECT_THROW(ProfileStats::fromWorksCache("[1]"), std::runtime_error);
}

}  // namespace
}  // namespace zemlora

#include "core/account/profile_edit_rules.h"

namespace zemlora {
namespace {

TEST(ProfileEditRules, BioEmailAndRefusals) {
  // Only blank lines at the end go, including those made of spaces or tabs. The break between the
  // two real lines stays.
  EXPECT_EQ(ProfileEditRules::cleanBio("Amin\nPatna\n \n\t\n"), "Amin\nPatna");
  EXPECT_EQ(ProfileEditRules::cleanBio("\n \n"), "");
  // Eight line breaks start a ninth line. The edit returns the text without it and raises the
  // flag; the same eight lines without the last break need no edit at all, which is the empty
  // result checked further down.
  const auto ninth = ProfileEditRules::bioEdit("1\n2\n3\n4\n5\n6\n7\n8\n");
  ASSERT_TRUE(ninth);
  EXPECT_EQ(ninth->text, "1\n2\n3\n4\n5\n6\n7\n8");
  EXPECT_TRUE(ninth->tooManyLines);
  EXPECT_EQ(ProfileEditRules::bioEdit(QString(151, 'b'))->text, QString(150, 'b'));
  EXPECT_FALSE(ProfileEditRules::bioEdit("1\n2\n3\n4\n5\n6\n7\n8"));

  EXPECT_EQ(ProfileEditRules::emailEdit("Ram@Gmail.com").replacement, std::nullopt);  // lowered only with a space
  const auto spaced = ProfileEditRules::emailEdit("Ram @Gmail.com");
  // The space triggers the replacement, which is then lowered as well. In that case the edit also
  // says that the error line is not to be updated.
  EXPECT_EQ(spaced.replacement, "ram@gmail.com");
  EXPECT_FALSE(spaced.updatesError);
  EXPECT_EQ(ProfileEditRules::emailEdit(QString(51, 'e')).error, "Max 50 characters allowed");

  // The first three calls pass the same last argument but get different refusals, which fixes the
  // order: spaces in the user id, then the address ending, then the general text. The trailing
  // space in the third address does not count against its ending.
  EXPECT_EQ(ProfileEditRules::refusal("ram amin", "x", "@gmail.com", true), "User ID cannot contain spaces");
  EXPECT_EQ(ProfileEditRules::refusal("ramamin", "ram@yahoo.com", "@gmail.com", true), "Please Enter Valid Email ID");
  EXPECT_EQ(ProfileEditRules::refusal("ramamin", "ram@gmail.com ", "@gmail.com", true), "Please fix errors first");
  EXPECT_EQ(ProfileEditRules::refusal("ramamin", "ram@gmail.com", "@gmail.com", false), std::nullopt);
  EXPECT_EQ(ProfileEditRules::mobileError("12345678901"), "Only 10 digits allowed");
}

}  // namespace
}  // namespace zemlora
