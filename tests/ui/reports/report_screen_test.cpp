/*
 * Drives the report form as a user would: fill in fields, switch the language, press export, name
 * the file and land on the preview. Each test builds its own ScreensEnv, whose navigator holds the
 * screens, whose overlays hold the export dialog and whose context holds the language. Events are
 * processed after each step that opens, closes or relabels something, before the outcome is
 * checked.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "screens_fixture.h"
#include "ui/reports/a4_report_preview_screen.h"
#include "ui/reports/export_pdf_dialog.h"
#include "ui/reports/report_screen.h"

using namespace zemlora;
using zemlora::test::ScreensEnv;

namespace {

// The window must be shown and its events processed before a test relies on focus or on
// isVisible(), which is false for a child of a hidden window.
ReportScreen* openReport(ScreensEnv& env) {
  auto* report = new ReportScreen(env.shell(), {"Rectangle 1: Length=12, Width=10"}, "120.00 sq.ft", "120.00 sq.ft");
  env.navigator->push(report);
  env.window.show();
  QApplication::processEvents();
  return report;
}

// The dialog isn't returned by the click, so it is looked up by type among the overlay entries.
// Returns nullptr when none opened, which callers must check before using the result.
ExportPdfDialog* pressExport(ScreensEnv& env, ReportScreen* report) {
  report->exportButton()->click();
  QApplication::processEvents();
  for (OverlayEntry* entry : env.overlays->entries())
    if (auto* dialog = qobject_cast<ExportPdfDialog*>(entry->content())) return dialog;
  return nullptr;
}

TEST(ReportScreenView, LanguageSwitchChangesHeadingsAndHintsAndKeepsTypedTexts) {
  ScreensEnv env;
  ReportScreen* report = openReport(env);
  report->field(ReportScreen::Field::Mauja)->setText("Rampur");
  // The switch happens while this field has the focus, as when the user is still typing in it.
  report->field(ReportScreen::Field::Mauja)->setFocus();
  EXPECT_EQ(report->field(ReportScreen::Field::North)->placeholderText(), "North");
  EXPECT_EQ(report->totalText(), "Total Area: 120.00 sq.ft");
  EXPECT_EQ(report->exportButton()->text(), "Export PDF");
  QStringList shown;
  for (QLabel* label : report->findChildren<QLabel*>("calculationLine")) shown << label->text();
  EXPECT_EQ(shown, QStringList{"Rectangle 1: Length=12, Width=10"});

  // The screen is already open here, so its labels have to change in place; the same report
  // pointer is read before and after.
  env.context->language().toggleLanguage();
  QApplication::processEvents();
  EXPECT_EQ(report->field(ReportScreen::Field::North)->placeholderText(), "उत्तर में");
  EXPECT_EQ(report->field(ReportScreen::Field::KhesraNumber)->placeholderText(), "खेसरा संख्या");
  EXPECT_EQ(report->totalText(), "कुल क्षेत्रफल: 120.00 sq.ft");
  EXPECT_EQ(report->exportButton()->text(), "PDF निर्यात करें");
  QStringList sections;
  for (auto* label : report->findChildren<QLabel*>("reportSection")) sections << label->text();
  // The list comparison checks the order of the sections as well as their texts.
  EXPECT_EQ(sections, QStringList({"🧾 भूमि विवरण", "🧱 चौहद्दी", "⚙️ गणना विवरण", "📐 प्लॉट आरेख (हाथ से बनाएं)"}));
  EXPECT_EQ(report->field(ReportScreen::Field::Mauja)->text(), "Rampur");
}

TEST(ReportScreenView, ExportAsksForANameAndOpensThePreviewInTheLanguageOfThatMoment) {
  ScreensEnv env;
  ReportScreen* report = openReport(env);
  report->field(ReportScreen::Field::OwnerName)->setText("  Sita ");
  // Toggled before the export, so the layout is made in Hindi; the second toggle below happens
  // once the preview exists and must not reach it.
  env.context->language().toggleLanguage();  // Hindi

  ExportPdfDialog* dialog = pressExport(env, report);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->fileNameField()->text(), "Land_Report");
  dialog->fileNameField()->setText(" My report");
  dialog->nextButton()->click();
  QApplication::processEvents();

  auto* preview = qobject_cast<A4ReportPreviewScreen*>(env.navigator->top());
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->fileName(), " My report");  // as typed
  // Going on to the preview also takes the dialog off the overlays.
  EXPECT_TRUE(env.overlays->entries().isEmpty());
  env.context->language().toggleLanguage();  // back to English: the page stays Hindi
  const ReportA4Layout& layout = preview->layout();
  EXPECT_EQ(layout.language, Language::Hindi);
  // The spaces around the name arrive untrimmed.
  EXPECT_EQ(layout.landDetails[2], std::make_pair(QString("मालिक का नाम"), QString("  Sita ")));
  // A field left empty keeps its row, with the label and an empty value.
  EXPECT_EQ(layout.boundary[0], std::make_pair(QString("उत्तर में"), QString()));
  EXPECT_EQ(layout.calculationLines, QStringList{"Rectangle 1: Length=12, Width=10"});
  EXPECT_EQ(layout.rakba, "120.00 sq.ft");

  // Coming back keeps the typed texts.
  env.navigator->pop();
  QApplication::processEvents();
  EXPECT_EQ(report->field(ReportScreen::Field::OwnerName)->text(), "  Sita ");
}

TEST(ReportScreenView, DialogRefusesANameThatCouldEscapeTheFolderAndSaysWhy) {
  ScreensEnv env;
  ReportScreen* report = openReport(env);
  ExportPdfDialog* dialog = pressExport(env, report);
  ASSERT_NE(dialog, nullptr);
  // A path that climbs to the parent folder, a name ending in a dot and a space, which Windows
  // strips, and a device name reserved by Windows. One dialog takes all three in turn, so a
  // refusal must leave it open and usable.
  for (const QString& name : {QString("../secret"), QString("report. "), QString("NUL")}) {
    dialog->fileNameField()->setText(name);
    QTest::keyClick(dialog->fileNameField(), Qt::Key_Return);  // Enter works like "Next"
    QApplication::processEvents();
    // The report still on top means that no preview was pushed.
    EXPECT_EQ(env.navigator->top(), report) << name.toStdString();
    EXPECT_TRUE(dialog->problemLabel()->isVisible());
    EXPECT_FALSE(dialog->problemLabel()->text().isEmpty());
  }
  // Typing again hides the line; a good name goes on.
  dialog->fileNameField()->clear();
  // The field was emptied first, otherwise the keys would be added to the last refused name and
  // give "NULok". keyClicks sends real key events, as typing does.
  QTest::keyClicks(dialog->fileNameField(), "ok");
  EXPECT_FALSE(dialog->problemLabel()->isVisible());
  // The loop went through Enter; this covers the button with a good name.
  dialog->nextButton()->click();
  QApplication::processEvents();
  EXPECT_NE(qobject_cast<A4ReportPreviewScreen*>(env.navigator->top()), nullptr);
}

}  // namespace
