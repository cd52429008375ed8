#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/app/language.h"

namespace zemlora::AppText {

// The program's texts in English and Hindi, read from one catalogue by the language. Labels with an
// index show index + 1 in ASCII digits in both languages.

QString aboutTitle(Language language);
QString privacy(Language language);
QString terms(Language language);
QString about(Language language);
QString share(Language language);
QString website(Language language);
QString subtitle(Language language);
QString appTitle(Language language);
QString totalArea(Language language);
QString squareLabel(Language language, int index);
QString calculationResults(Language language);
QString calculateArea(Language language);
QString generate(Language language);
QString howManyTriangles(Language language);
QString heron(Language language);
QString triangleLabel(Language language, int index);
QString rightTriangle(Language language);
QString height(Language language);
QString base(Language language);
QString sideC(Language language);
QString sideB(Language language);
QString sideA(Language language);
QString triangleSides(Language language, int index);
QString noHistory(Language language);
QString clearHistory(Language language);
QString history(Language language);
QString results(Language language);
QString inputs(Language language);
QString calculation(Language language);
QString virtualAminSubtitle(Language language);
QString virtualAminTitle(Language language);
QString batwaraSubtitle(Language language);
QString batwaraTitle(Language language);
QString onlinePortals(Language language);
QString rectangle(Language language);
QString square(Language language);
QString parallelPlot(Language language);
QString mapTitle(Language language);
QString avgBreadth(Language language);
QString avgLength(Language language);
QString enterParallelSides(Language language);
QString parallelPlotTitle(Language language);
QString howManyRectangles(Language language);
QString rectangleTitle(Language language);
QString rectangleResult(Language language, int index);
QString rectangleLabel(Language language, int index);
QString rightTriangleTitle(Language language);
QString triangleBaseHeight(Language language, int index);
QString howManySquares(Language language);
QString squareTitle(Language language);
QString side(Language language);
QString squareSideLabel(Language language, int index);
QString unitTitle(Language language);

// Texts of single screens.
// The name of the language the language button switches to.
QString otherLanguageName(Language language);
QString measurementTools(Language language);
QString recordsAndResources(Language language);
QString mapMeasure(Language language);
QString landReport(Language language);
QString calculationDetails(Language language);
QString makeReport(Language language);
QString selectedUnits(Language language);
QString areaUnitMode(Language language);
QString measuringUnitMode(Language language);
QString east(Language language);
QString eastInReport(Language language);
QString west(Language language);
QString north(Language language);
QString south(Language language);
// Unit words on screen; the history keeps "ft" and "sq.ft" in both languages.
QString feetWord(Language language);
QString squareFeetWord(Language language);
QString length(Language language);
QString width(Language language);
QString sideLength(Language language);
QString rectangleConfiguration(Language language);
QString squareConfiguration(Language language);
QString triangleConfiguration(Language language);
QString rectangleCap(Language language);
QString squareCap(Language language);
QString rightTriangleCap(Language language);
QString triangleCap(Language language);
// The simple report: its form and its A4 page.
QString reportLandDetails(Language language);
QString reportLandName(Language language);
QString reportMauja(Language language);
QString reportOwnerName(Language language);
QString reportKhataNumber(Language language);
QString reportKhesraNumber(Language language);
// The page's shorter headings for owner, khata and khesra.
QString reportOwner(Language language);
QString reportKhataNo(Language language);
QString reportKhesraNo(Language language);
QString reportBoundary(Language language);
QString reportNorth(Language language);
QString reportSouth(Language language);
QString reportEast(Language language);
QString reportWest(Language language);
QString plotDiagram(Language language);
QString plotDiagramPlaceholder(Language language);
QString exportPdf(Language language);
QString reportPageCalculationDetails(Language language);
QString rakba(Language language);
// The A4 preview's two messages, Hindi in both languages.
QString pdfSaved();
QString pdfFailedPrefix();
// The note over the history when saved calculations could not be read.
QString unreadableCalculations(Language language, int count);

// The update dialog.
QString updateRequired(Language language);
QString updateLater(Language language);
QString updateNow(Language language);
// The language tour's label: in Hindi whatever the language, since it points at the Hindi texts.
QString languageTourHint(Language language);

// The information pages (About, Privacy Policy, Terms & Conditions): one heading block, an
// introduction, cards and a closing card.
struct InfoBlock {
  QString title;
  QStringList paragraphs;
};
struct InfoPage {
  QString barTitle;
  QString heading;
  QString subtitle;
  InfoBlock introduction;
  QList<InfoBlock> cards;
  InfoBlock closing;
  QString footer;
};
InfoPage aboutPage(Language language);
InfoPage privacyPage(Language language);
InfoPage termsPage(Language language);

}  // namespace zemlora::AppText
