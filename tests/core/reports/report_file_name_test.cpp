/*
 * Checks the rules for naming a PDF report: which typed names are refused, in what words, and how
 * an accepted name becomes a path. Both functions are called on plain text, so no test touches the
 * disk. Accepted names are taken exactly as typed, blanks and emptiness included, which is why
 * refusing is the sole protection against a bad path.
 */
#include <gtest/gtest.h>

#include "core/reports/report_file_name.h"

namespace ReportFileName = zemlora::ReportFileName;

namespace {

TEST(ReportFileName, RefusesNamesThatLeaveTheFolderOrTheFileSystemRefuses) {
  struct Case {
    QString name;
    bool accepted;
  };
  const Case cases[] = {
      {"Land_Report", true},
      {"जमीन रिपोर्ट 2024", true},
      {" Land Report", true},   // a leading blank is kept as typed
      {"", true},               // writes ".pdf", as typed
      {"report.v2", true},
      {"CONSOLE", true},
      {"COM0", true},
      {"a/b", false},
      {"/etc/passwd", false},
      {"..\\x", false},
      {"..", false},
      {"a..b", false},
      {"line\nbreak", false},
      {QString("tab\tname"), false},
      {QString("nul") + QChar(0) + "x", false},
      {QString("del") + QChar(0x7f), false},
      {"CON", false},
      {"con", false},
      {"Nul.txt", false},
      {"COM1", false},
      {"lpt9", false},
      {"AUX ", false},
      {"name.", false},
      {"name ", false},
      {QString("name") + QChar(0x00A0), false},
  };
  for (const Case& c : cases) {
    // An empty text means the name is accepted. Reserved names match the part before the
    // extension, whatever the case: "Nul.txt" is refused, while "CONSOLE" merely begins with one
    // and passes.
    const QString problem = ReportFileName::problem(c.name);
    EXPECT_EQ(problem.isEmpty(), c.accepted) << c.name.toStdString() << " → " << problem.toStdString();
  }
}

TEST(ReportFileName, SaysWhatIsWrongInAPlainLine) {
  EXPECT_EQ(ReportFileName::problem("a/b"), "A file name cannot contain \"/\" or \"\\\".");
  EXPECT_EQ(ReportFileName::problem("x.."), "A file name cannot contain \"..\".");
  EXPECT_EQ(ReportFileName::problem("CON"), "\"CON\" is a name Windows reserves; choose another.");
  EXPECT_EQ(ReportFileName::problem("x "), "A file name cannot end with a dot or a blank.");
}

TEST(ReportFileName, PathIsFolderNameAndPdf) {
  EXPECT_EQ(ReportFileName::pdfPath("/d/Zemlora Report", " a"), "/d/Zemlora Report/ a.pdf");
  EXPECT_EQ(ReportFileName::pdfPath("/d", ""), "/d/.pdf");
}

}  // namespace
