/*
 * Checks the advanced report from its painter to the finished PDF. The input holds the plots and
 * values, the state holds colours and text items, and the painter draws both on a page of 595 ×
 * 842 points that the screen shows scaled. Clicks, drags, the wheel and the keyboard change the
 * state through the page view and its dialogs. Exports draw the same page at four times the size
 * off screen, write it into Downloads and may hand it to a recording share service. Pages are
 * compared by pixels, and saved files are read back with the poppler tools.
 */
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/reports/plot_fit.h"
#include "pdf_tools.h"
#include "screens_fixture.h"
#include "terrawick/plugins/share.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/popup_layer.h"
#include "ui/reports/advance_report_page_painter.h"
#include "ui/reports/advance_report_page_view.h"
#include "ui/reports/advance_report_screen.h"
#include "ui/reports/generating_veil.h"
#include "ui/reports/plot_color_picker.h"
#include "ui/reports/report_file_name_dialog.h"
#include "ui/reports/report_text_editor.h"
#include "recording_share.h"

using namespace zemlora;
using zemlora::test::readPpm;
using zemlora::test::runPdfTool;
using zemlora::test::ScreensEnv;

namespace {

// Its sides of 40 and 30 and its area of 1200 reappear in the measurement text.
const QList<QPointF> kRect = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};

AdvanceReportInput sampleInput(QList<QList<QPointF>> plots = {kRect}, bool hindi = false) {
  AdvanceReportInput input;
  input.plots = std::move(plots);
  // With a factor of 1 the lengths are used as they stand, so 40 reads as 40'0".
  input.scaleFactor = 1.0;
  input.values = {{"mauja", "Rampur"}, {"district", "Patna"}, {"north", "Road"}, {"mobile", "98765"}};
  input.khataRows = {{"12", "345/2", "10 decimal"}};
  input.isHindi = hindi;
  return input;
}

using test::RecordingShare;

struct PageEnv {
  PageEnv()
      : env({}, platform::PluginDirectory([this](const char* name) -> terrawick::plugins::Plugin* {
              return std::strcmp(name, terrawick::plugins::Share::kRegistrarName) == 0 ? &share : nullptr;
            })) {
    // A window lower than the page: neither the screen's page nor the saved one may be squashed.
    env.window.resize(700, 560);
  }

  AdvanceReportScreen* open(AdvanceReportInput input = sampleInput()) {
    auto* page = new AdvanceReportScreen(env.shell(), std::move(input));
    env.navigator->push(page);
    env.window.show();
    QApplication::processEvents();
    return page;
  }
  // A snack bar that is already closing still counts here, unlike in snackBar().
  QString snackText() {
    for (OverlayEntry* entry : env.overlays->entries())
      if (entry->kind() == OverlayEntry::Kind::SnackBar) return qobject_cast<QLabel*>(entry->content())->text();
    return {};
  }
  // Returns the bar itself, so a test can tell by its address whether the same bar is still up or
  // a new one has replaced it.
  OverlayEntry* snackBar() {
    for (OverlayEntry* entry : env.overlays->entries())
      if (entry->kind() == OverlayEntry::Kind::SnackBar && !entry->isClosing()) return entry;
    return nullptr;
  }
  // Gives null both when no dialog is open and when the open one holds another kind of content, so
  // one call checks both.
  template <typename T>
  T* dialog(AdvanceReportScreen* page) {
    return page->openDialog() ? qobject_cast<T*>(page->openDialog()->content()) : nullptr;
  }
  QString downloads() const { return env.home.file("Downloads"); }

  // Built before the environment and destroyed after it, because the plugin lookup returns its
  // address.
  RecordingShare share;
  ScreensEnv env;
};

// Qt reports no causing button for a move, so the held button goes into the button set alone. For
// a release the caller passes an empty set, as the button is already up by then.
void mouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, target->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// Takes a point in page units, so a test does not depend on how far the page is scaled down in the
// window.
void click(AdvanceReportPageView* view, QPointF pagePoint) {
  const QPointF at = view->toWidget(pagePoint);
  mouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton);
  mouse(view, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

QRgb pixel(const QImage& image, QPointF at) { return image.pixel(at.toPoint()); }

// Compares channel by channel; the small tolerance takes up rounding, and the tests raise it to 40
// on thin lines and dots with soft edges.
bool near(QRgb a, QRgb b, int tolerance = 4) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Looks for one dark pixel, so pale text would not be found. The area must lie inside the image,
// and its bottom and right edges are included.
bool hasInk(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 100) return true;
  return false;
}

QByteArray packedRgb(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  QByteArray bytes;
  // Image rows are padded to a multiple of four bytes: 595 pixels take 1785 bytes but are stored
  // in 1788. Copying width × 3 from each row leaves the padding out, as the PPM data has none.
  for (int y = 0; y < rgb.height(); ++y)
    bytes.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
  return bytes;
}

TEST(AdvanceReportPagePainter, PlotsAreFilledOutlinedAndLetteredAndTextsLieWhereTheyArePlaced) {
  // The second plot shares the side x = 40 with the first, so the line between them belongs to
  // both.
  const AdvanceReportInput input = sampleInput({kRect, {{40, 0}, {80, 0}, {80, 30}, {40, 30}}});
  AdvanceReportState state(input.plots, input.scaleFactor);
  // The colour is (244, 67, 54). Half of it over white gives about (250, 161, 155), the value
  // expected of the page below.
  state.setPlotColor(0, 0xFFF44336);
  state.generatePlotDetails(0);
  const AdvanceReportPagePainter painter(input, state);
  const QImage page = painter.render(1);
  ASSERT_EQ(page.size(), QSize(595, 842));

  // The fit maps into an area that starts at (0, 0), so the plot area's own corner is added to
  // reach page coordinates.
  const QPointF origin = painter.plotArea().topLeft();
  const PlotFit fit(input.plots, painter.plotArea().size());
  // Red at half opacity over white inside the coloured plot; the other stays white.
  EXPECT_TRUE(near(pixel(page, origin + fit.map(QPointF(10, 20))), qRgb(250, 161, 155)));
  EXPECT_TRUE(near(pixel(page, origin + fit.map(QPointF(70, 20))), qRgb(255, 255, 255)));
  // The black outline between the two plots.
  EXPECT_TRUE(near(pixel(page, origin + fit.map(QPointF(40, 20))), qRgb(0, 0, 0), 40));
  // The red dot on the corners of the plot with details, none on the other's far corners.
  EXPECT_TRUE(near(pixel(page, origin + fit.map(QPointF(0, 0))), qRgb(244, 67, 54), 40));
  // This corner belongs to the second plot alone; (40, 0) and (40, 30) would not do, as the first
  // plot has them too.
  EXPECT_FALSE(near(pixel(page, origin + fit.map(QPointF(80, 30))), qRgb(244, 67, 54), 40));
  // The measurement text at its place.
  ASSERT_EQ(state.textItems().size(), 1u);
  EXPECT_EQ(state.textItems()[0].position, QPointF(220, 220));
  EXPECT_TRUE(hasInk(page, QRect(220, 222, 80, 14)));
  EXPECT_TRUE(painter.textAt(QPointF(230, 230)) == 0);
  // (60, 10) lies in the second plot, which has index 1. A point on no plot gives an empty result,
  // not a number.
  EXPECT_EQ(painter.plotAt(origin + fit.map(QPointF(60, 10))), 1);
  EXPECT_EQ(painter.plotAt(QPointF(5, 5)), std::nullopt);
}

TEST(AdvanceReportPagePainter, DetailsOfLaterPlotsStayOnThePageAndTurnedTextsAreFoundWhereDrawn) {
  QList<QList<QPointF>> plots;
  // The 21 small triangles stand 10 ft apart, so that the last one, index 20, tests where details
  // of a late plot are put.
  for (int i = 0; i < 21; ++i) plots << QList<QPointF>{{i * 10.0, 0}, {i * 10.0 + 8, 0}, {i * 10.0 + 8, 8}};
  const AdvanceReportInput input = sampleInput(plots);
  AdvanceReportState state(input.plots, input.scaleFactor);
  state.generatePlotDetails(20);
  // Without an index the text is added as a new item; it comes after the details and so gets index
  // 1.
  state.applyText(std::nullopt, {"Turned", 20, 0xFF000000, false, 90});
  const AdvanceReportPagePainter painter(input, state);
  const QRectF details = painter.textOutline(0).boundingRect();
  EXPECT_LT(details.left(), AdvanceReportPagePainter::kPageWidth - 20);
  EXPECT_EQ(painter.textAt(details.topLeft() + QPointF(4, 4)), 0);
  const QImage page = painter.render(1);
  // The outline may reach past the page, and cutting it to the page keeps the pixel reads inside
  // the image.
  EXPECT_TRUE(hasInk(page, details.toRect().intersected(page.rect())));

  // Turned a quarter about its centre: tall and narrow.
  const QRectF turned = painter.textOutline(1).boundingRect();
  // A word is wider than it is tall, so after 90 degrees its outline must be the other way round.
  EXPECT_GT(turned.height(), turned.width());
  EXPECT_EQ(painter.textAt(turned.center()), 1);
  EXPECT_EQ(painter.textAt(QPointF(-5, 100)), std::nullopt);
}

TEST(AdvanceReportScreen, ThePageKeepsItsShapeInALowWindowAndIsSavedAtItsOwnSize) {
  PageEnv p;
  AdvanceReportScreen* page = p.open();
  const QRectF shown = page->pageView()->pageRect();
  EXPECT_LT(shown.height(), 842);
  // The page is scaled down as a whole to fit the low window, so the ratio of its sides stays that
  // of the full page.
  EXPECT_NEAR(shown.width() / shown.height(), 595.0 / 842.0, 0.002);
  // Four times 595 × 842; the size of the window has no part in it.
  EXPECT_EQ(AdvanceReportPagePainter(page->input(), page->state()).render(4).size(), QSize(2380, 3368));
}

TEST(AdvanceReportScreen, WithoutPlotsItSaysSoAndOffersNoMenu) {
  PageEnv p;
  // An empty list of plots is passed on purpose, in place of the default rectangle.
  AdvanceReportScreen* page = p.open(sampleInput({}));
  EXPECT_EQ(page->pageView(), nullptr);
  EXPECT_EQ(page->menuButton(), nullptr);
  EXPECT_NE(page->findChild<QLabel*>(), nullptr);
  bool found = false;
  for (QLabel* label : page->findChildren<QLabel*>()) found = found || label->text() == "No plot data";
  EXPECT_TRUE(found);
}

TEST(AdvanceReportScreen, TextsArePlacedEditedDraggedResizedAndDeleted) {
  PageEnv p;
  AdvanceReportScreen* page = p.open();
  AdvanceReportPageView* view = page->pageView();

  page->menuButton()->click();
  ASSERT_NE(page->menuLayer(), nullptr);
  QToolButton* edit = nullptr;
  // The entry is found by its caption, and the null check after the loop reports a missing one.
  for (QToolButton* entry : page->menuLayer()->findChildren<QToolButton*>())
    if (entry->text() == "Edit") edit = entry;
  ASSERT_NE(edit, nullptr);
  edit->click();
  QApplication::processEvents();
  EXPECT_EQ(page->menuLayer(), nullptr);
  ReportTextEditor* editor = p.dialog<ReportTextEditor>(page);
  ASSERT_NE(editor, nullptr);
  // A text that does not exist yet cannot be removed, so the button is left out for a new one.
  EXPECT_EQ(editor->removeButton(), nullptr);
  QTest::keyClicks(editor->textField(), "   ");
  editor->applyButton()->click();  // blank: the dialog stays, nothing is added
  EXPECT_EQ(p.dialog<ReportTextEditor>(page), editor);
  EXPECT_TRUE(page->state().textItems().empty());
  editor->textField()->clear();
  // The blanks around the words are dropped when the text is applied.
  QTest::keyClicks(editor->textField(), "  East gate ");
  editor->sizeSlider()->setValue(20);
  editor->applyButton()->click();
  QApplication::processEvents();
  ASSERT_EQ(page->state().textItems().size(), 1u);
  EXPECT_EQ(page->state().textItems()[0].text, "East gate");
  // A new text starts at (100, 100) on the page, and the points used for the drag below are
  // reckoned from there.
  EXPECT_EQ(page->state().textItems()[0].position, QPointF(100, 100));
  EXPECT_EQ(page->state().textItems()[0].fontSize, 20);

  // A drag moves it by the pointer's way in page pixels; the size stays.
  const double scale = view->pageRect().width() / 595;
  const QPointF start = view->toWidget(QPointF(110, 108));
  mouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton);
  mouse(view, QEvent::MouseMove, start + QPointF(25, 15) * scale, Qt::LeftButton);
  mouse(view, QEvent::MouseMove, start + QPointF(50, 30) * scale, Qt::LeftButton);
  mouse(view, QEvent::MouseButtonRelease, start + QPointF(50, 30) * scale, Qt::NoButton);
  EXPECT_EQ(page->openDialog(), nullptr);  // a drag is no click
  EXPECT_NEAR(page->state().textItems()[0].position.x(), 150, 0.01);
  EXPECT_NEAR(page->state().textItems()[0].position.y(), 130, 0.01);

  // The wheel over it resizes it.
  const QPointF over = view->toWidget(QPointF(160, 138));
  QWheelEvent wheel(over, view->mapToGlobal(over), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &wheel);
  // One notch makes the text a tenth larger, from 20 to 22.
  EXPECT_NEAR(page->state().textItems()[0].fontSize, 22, 0.01);

  // A click edits it; "Remove" asks first, "Delete" removes it.
  click(view, QPointF(160, 138));
  editor = p.dialog<ReportTextEditor>(page);
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->removeButton(), nullptr);
  // The question takes the editor's place in openDialog(), so its buttons are looked up there.
  editor->removeButton()->click();
  QApplication::processEvents();
  QPushButton* confirm = nullptr;
  for (QPushButton* button : page->openDialog()->content()->findChildren<QPushButton*>())
    if (button->text() == "Delete") confirm = button;
  ASSERT_NE(confirm, nullptr);
  QTest::keyClick(confirm, Qt::Key_Escape);  // Escape cancels
  QApplication::processEvents();
  EXPECT_EQ(page->openDialog(), nullptr);
  EXPECT_EQ(page->state().textItems().size(), 1u);
  click(view, QPointF(160, 138));
  p.dialog<ReportTextEditor>(page)->removeButton()->click();
  QApplication::processEvents();
  // The first question is closed, so the button is looked up anew; the older pointer belongs to
  // that dialog.
  for (QPushButton* button : page->openDialog()->content()->findChildren<QPushButton*>())
    if (button->text() == "Delete") confirm = button;
  confirm->click();
  EXPECT_TRUE(page->state().textItems().empty());
}

TEST(AdvanceReportScreen, AClickOnAPlotChoosesItsColourAndFillsItsDetailsOnce) {
  PageEnv p;
  AdvanceReportScreen* page = p.open();
  AdvanceReportPageView* view = page->pageView();
  // Used for its plot area alone, to work out where the plot lies on the page.
  const AdvanceReportPagePainter painter(page->input(), page->state());
  // Near a corner, away from where the measurement text will lie.
  const QPointF inside = painter.plotArea().topLeft() + PlotFit(page->input().plots, painter.plotArea().size()).map(QPointF(38, 28));

  click(view, inside);
  PlotColorPicker* picker = p.dialog<PlotColorPicker>(page);
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->swatches().size(), 14);
  picker->swatches()[4]->click();  // blue
  QApplication::processEvents();
  // Each plot's colour is stored under its index, and the choice closes the picker.
  EXPECT_EQ(page->state().plotColors().at(0), 0xFF2196F3u);
  EXPECT_EQ(page->openDialog(), nullptr);

  click(view, inside);
  picker = p.dialog<PlotColorPicker>(page);
  // The chosen swatch is marked in its accessible name, so the choice is not told by colour alone.
  EXPECT_TRUE(picker->swatches()[4]->accessibleName().endsWith("(chosen)"));
  picker->fillDetailsButton()->click();
  QApplication::processEvents();
  ASSERT_EQ(page->state().textItems().size(), 1u);
  EXPECT_EQ(page->state().textItems()[0].text, "ab = 40'0\"\nbc = 30'0\"\ncd = 40'0\"\nda = 30'0\"\nArea = 1200.00 Sq.ft");
  EXPECT_TRUE(page->state().plotsWithDetails().contains(0));

  // The details exist: the picker stays and says so, once however often it is pressed.
  click(view, inside);
  picker = p.dialog<PlotColorPicker>(page);
  picker->fillDetailsButton()->click();
  EXPECT_EQ(p.dialog<PlotColorPicker>(page), picker);
  EXPECT_EQ(p.snackText(), "You have already added details for this plot");
  OverlayEntry* warning = p.snackBar();
  picker->fillDetailsButton()->click();
  // The same entry and still open: the second press has not stacked another warning on the first.
  EXPECT_EQ(p.snackBar(), warning);
  EXPECT_EQ(page->state().textItems().size(), 1u);

  picker->noColorButton()->click();
  // No colour means that the entry is taken out, not that white is stored.
  EXPECT_FALSE(page->state().plotColors().contains(0));
}

TEST(AdvanceReportScreen, TheKeyboardReachesEveryPlotAndText) {
  PageEnv p;
  AdvanceReportScreen* page = p.open(sampleInput({kRect, {{40, 0}, {80, 0}, {80, 30}}}));
  AdvanceReportState& state = const_cast<AdvanceReportState&>(page->state());
  state.applyText(std::nullopt, {"Note", 18, 0xFF000000, false, 0});
  // The state was changed behind the screen's back, so the view has to be told before it has a
  // target for the new text.
  page->pageView()->refresh();
  const QList<QAbstractButton*> targets = page->pageView()->targets();
  // Two plots and one text; the plots come first, so the text is at index 2.
  ASSERT_EQ(targets.size(), 3);
  EXPECT_EQ(targets[1]->accessibleName(), "Plot 2: colour or details");
  EXPECT_EQ(targets[2]->accessibleName(), "Text: Note");
  targets[1]->setFocus();
  QTest::keyClick(targets[1], Qt::Key_Return);
  ASSERT_NE(p.dialog<PlotColorPicker>(page), nullptr);
  page->openDialog()->close();
  QApplication::processEvents();
  targets[2]->setFocus();
  QTest::keyClick(targets[2], Qt::Key_Space);
  EXPECT_NE(p.dialog<ReportTextEditor>(page), nullptr);
}

TEST(AdvanceReportScreen, TheFileNameDialogRefusesBlankAndUnsafeNames) {
  struct Case {
    const char* typed;
    // An empty prefix fits any message, so those cases rest on the check that the label is not
    // empty.
    const char* line;  // a prefix of the line shown
  };
  const Case cases[] = {{"", "Please enter file name"}, {"   ", "Please enter file name"}, {"../up", ""},
                        {"a/b", ""},                  {"CON", ""},                       {"plot.", ""}};
  for (const Case& c : cases) {
    ReportFileNameDialog dialog(false);
    // Starts with a word that no case types, so an accepted signal with an empty name would also
    // be caught.
    QString accepted = "none";
    QObject::connect(&dialog, &ReportFileNameDialog::accepted, [&](const QString& name) { accepted = name; });
    dialog.field()->setText(c.typed);
    dialog.submitButton()->click();
    EXPECT_EQ(accepted, "none") << c.typed;
    EXPECT_FALSE(dialog.problemLine()->isHidden()) << c.typed;
    EXPECT_TRUE(dialog.problemLabel()->text().startsWith(c.line)) << c.typed;
    EXPECT_FALSE(dialog.problemLabel()->text().isEmpty()) << c.typed;
  }
  ReportFileNameDialog dialog(true);
  QString accepted;
  QObject::connect(&dialog, &ReportFileNameDialog::accepted, [&](const QString& name) { accepted = name; });
  // Submitting the empty field brings up the problem line first; otherwise the check after typing
  // would prove nothing.
  dialog.submitButton()->click();
  QTest::keyClicks(dialog.field(), "  My plot ");
  EXPECT_TRUE(dialog.problemLine()->isHidden());  // typing hides the line
  QTest::keyClick(dialog.field(), Qt::Key_Return);
  EXPECT_EQ(accepted, "My plot");
  EXPECT_EQ(dialog.submitButton()->text(), "Share");
}

TEST(AdvanceReportScreen, SaveWritesTheA4PdfOfTheOffScreenPageIntoDownloads) {
  PageEnv p;
  AdvanceReportScreen* page = p.open(sampleInput({kRect}, true));
  // The state is set up directly instead of through the dialogs, which other tests cover.
  AdvanceReportState& state = const_cast<AdvanceReportState&>(page->state());
  state.setPlotColor(0, 0xFF4CAF50);
  state.generatePlotDetails(0);
  state.applyText(std::nullopt, {"पूर्व द्वार", 20, 0xFFF44336, true, 10});

  page->askFileName(false);
  ReportFileNameDialog* dialog = p.dialog<ReportFileNameDialog>(page);
  ASSERT_NE(dialog, nullptr);
  QTest::keyClicks(dialog->field(), "  Plot 7 ");
  dialog->submitButton()->click();
  // The export has started when the click returns, and the veil covers the page until it ends.
  EXPECT_TRUE(page->isGenerating());
  EXPECT_TRUE(page->veil()->isVisible());
  ASSERT_TRUE(ScreensEnv::waitUntil([&] { return !page->isGenerating(); }, 30000));
  EXPECT_FALSE(page->veil()->isVisible());
  EXPECT_EQ(p.snackText(), "Saved as Plot 7.pdf");
  const QString path = p.downloads() + "/Plot 7.pdf";
  ASSERT_TRUE(QFile::exists(path));
  EXPECT_TRUE(p.share.shared.isEmpty());

  bool ok = false;
  const QString info = QString::fromUtf8(runPdfTool("pdfinfo", {path}, &ok));
  ASSERT_TRUE(ok) << "pdfinfo (poppler-utils) is needed";
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595.28 x 841.89 pts \\(A4\\)"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n")));
  const QString list = QString::fromUtf8(runPdfTool("pdfimages", {"-list", path}, &ok));
  const QStringList rows = list.split('\n', Qt::SkipEmptyParts);
  // The listing has a heading, a rule and one row per image, so three rows mean that the page is a
  // single picture.
  ASSERT_EQ(rows.size(), 3) << list.toStdString();
  // Skips the page, number and type columns and takes width, height, colour, components, bits and
  // encoding. "image" stands for an encoding without loss.
  EXPECT_EQ(rows[2].simplified().split(' ').mid(3, 6), QStringList({"2380", "3368", "rgb", "3", "8", "image"}));

  // Lossless, and exactly the page drawn off screen (the window is lower than the page).
  const QImage expected = AdvanceReportPagePainter(page->input(), page->state()).render(4);
  // The tool adds a running number to the given name, which makes the first picture img-000.ppm.
  runPdfTool("pdfimages", {path, p.env.home.file("img")}, &ok);
  const auto stored = readPpm(p.env.home.file("img-000.ppm"));
  ASSERT_EQ(stored.width, 2380);
  EXPECT_TRUE(stored.rgb == packedRgb(expected));

  // A viewer shows it: poppler's rendering of the content box matches the picture closely.
  runPdfTool("pdftoppm", {"-scale-to-x", "595", "-scale-to-y", "842", "-singlefile", path, p.env.home.file("view")}, &ok);
  const auto viewed = readPpm(p.env.home.file("view.ppm"));
  ASSERT_EQ(viewed.width, 595);
  // The picture sits inside a margin of 20 on each side of the 595 × 842 page, which leaves 555 ×
  // 802.
  const QImage small = expected.scaled(555, 802, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  qint64 total = 0;
  qint64 count = 0;
  for (int y = 0; y < 802; ++y)
    for (int x = 0; x < 555; ++x) {
      // Offset of the pixel in the packed bytes, moved in by the margin: (0, 0) is (20 × 595 + 20)
      // × 3 = 35760.
      const qsizetype at = (qsizetype(y + 20) * viewed.width + (x + 20)) * 3;
      const QRgb want = small.pixel(x, y);
      // The bytes are read as unsigned, because a plain char may be signed and would turn 255 into
      // -1.
      total += std::abs(qRed(want) - uchar(viewed.rgb[at])) + std::abs(qGreen(want) - uchar(viewed.rgb[at + 1])) +
               std::abs(qBlue(want) - uchar(viewed.rgb[at + 2]));
      count += 3;
    }
  // The mean difference per channel, out of 255. Two different scalers never agree exactly, so a
  // small one is allowed.
  EXPECT_LT(double(total) / count, 6.0);

  // Saving again under the name replaces the file.
  const QDateTime first = QFileInfo(path).lastModified();
  test::runTask(page->exportPdf("Plot 7", false));
  EXPECT_EQ(QDir(p.downloads()).entryList(QDir::Files | QDir::Hidden), QStringList{"Plot 7.pdf"});
  // Equal times are accepted, since both saves may fall within one step of the file clock.
  EXPECT_GE(QFileInfo(path).lastModified(), first);
}

TEST(AdvanceReportScreen, ShareWritesTheFileThenShowsItAndFailuresAreTold) {
  PageEnv p;
  AdvanceReportScreen* page = p.open();
  test::runTask(page->exportPdf("shared", true));
  EXPECT_EQ(p.share.shared, QList<QStringList>{{p.downloads() + "/shared.pdf"}});
  EXPECT_EQ(p.snackText(), "PDF saved in Downloads. Copy and paste in Anywhere.");

  p.share.fail = true;
  test::runTask(page->exportPdf("shared", true));
  // This message differs from the one for a failed export, so the user learns that the file is
  // there.
  EXPECT_EQ(p.snackText(), "The PDF was saved in Downloads but could not be shown: No file manager could show it.");

  // No folder where Downloads belongs: nothing is written and the reason is told.
  QDir(p.downloads()).removeRecursively();
  QFile blocker(p.downloads());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  test::runTask(page->exportPdf("again", false));
  EXPECT_TRUE(p.snackText().startsWith("The PDF could not be made: ")) << p.snackText().toStdString();
  // The page must leave its busy state after a failure too, or it could not be exported again.
  EXPECT_FALSE(page->isGenerating());
}

}  // namespace
