/*
 * Holds the short interface texts as pairs of English and Hindi constants and hands them out as
 * QStrings. A caller passes the current language to an accessor, which names its entry and lets
 * in() choose the column; labels for numbered figures go through numbered(), which also fills in
 * the number. Nothing here is mutable and no language is remembered, so after a switch the caller
 * has to ask again for the text it shows. A new text needs an entry, an accessor and a declaration
 * in the header.
 */
#include "core/app/app_text.h"

namespace zemlora::AppText {

namespace {

// One entry of the catalogue. A %1 stands for a figure's number.
struct Entry {
  // Plain UTF-8 literals rather than QStrings keep the table constexpr: it is built at compile
  // time and needs no start-up code.
  const char* english;
  // The order of the two fields matters, because entries are filled by position. Leaving out the
  // Hindi text still compiles and leaves a null pointer here, which fromUtf8 turns into an empty
  // string.
  const char* hindi;
};

// Picks the column and converts it to a fresh QString on each call. The result belongs to the
// caller and does not change when the language does.
QString in(const Entry& entry, Language language) {
  // Only Language::Hindi selects the second column; any other value falls back to English. The
  // conversion must be the UTF-8 one, since a Latin-1 reading would break every Devanagari letter
  // into several wrong characters.
  return QString::fromUtf8(language == Language::Hindi ? entry.hindi : entry.english);
}

// Callers count from 0 and users from 1, so index 0 becomes "Triangle 1" and index 19 becomes
// "Triangle 20". arg() replaces the %1 marker wherever the sentence puts it. Both columns of an
// entry used here need that marker: without it arg() returns the text unnumbered and Qt logs a
// warning.
QString numbered(const Entry& entry, Language language, int index) { return in(entry, language).arg(index + 1); }

constexpr Entry kAboutTitle{"About Zemlora", "ज़ेमलोरा के बारे में"};
constexpr Entry kPrivacy{"Privacy Policy", "गोपनीयता नीति"};
constexpr Entry kTerms{"Terms & Conditions", "नियम एवं शर्तें"};
constexpr Entry kAbout{"About Us", "हमारे बारे में"};
constexpr Entry kShare{"Share App", "ऐप शेयर करें"};
constexpr Entry kWebsite{"Zemlora Website", "ज़ेमलोरा वेबसाइट"};
constexpr Entry kSubtitle{"Land Area Calculator App", "भूमि क्षेत्र मापक एप"};
constexpr Entry kAppTitle{"Zemlora", "ज़ेमलोरा"};
constexpr Entry kTotalArea{"Total Area", "कुल क्षेत्रफल"};
constexpr Entry kSquareLabel{"Square %1", "वर्ग %1"};
constexpr Entry kCalculationResults{"Calculation Results", "गणना परिणाम"};
constexpr Entry kCalculateArea{"Calculate Area", "क्षेत्रफल निकालें"};
constexpr Entry kGenerate{"Generate", "बनाएं"};
constexpr Entry kHowManyTriangles{"How many triangles?", "कितने त्रिभुज हैं?"};
constexpr Entry kHeron{"Heron's Triangle", "हेरॉन त्रिभुज"};
constexpr Entry kTriangleLabel{"Triangle %1", "त्रिभुज %1"};
constexpr Entry kRightTriangle{"Right Angle Triangle", "समकोण त्रिभुज"};
constexpr Entry kHeight{"Height", "ऊँचाई"};
constexpr Entry kBase{"Base", "आधार"};
constexpr Entry kSideC{"Side C", "भुजा C"};
constexpr Entry kSideB{"Side B", "भुजा B"};
constexpr Entry kSideA{"Side A", "भुजा A"};
// Both languages have words after the number, which is why it is a marker inside the sentence and
// is not simply appended by the accessor.
constexpr Entry kTriangleSides{"Triangle %1 sides:", "त्रिभुज %1 की भुजाएँ:"};
constexpr Entry kNoHistory{"No history yet", "अभी कोई इतिहास नहीं है"};
constexpr Entry kClearHistory{"Clear History", "इतिहास साफ़ करें"};
constexpr Entry kHistory{"History", "इतिहास"};
constexpr Entry kResults{"Results", "परिणाम"};
constexpr Entry kInputs{"Inputs", "इनपुट"};
constexpr Entry kCalculation{"Calculation", "गणना"};
constexpr Entry kVirtualAminSubtitle{"Expert guidance for land, naapi & batwara", "भूमि, नापी एवं बटवारा के लिए विशेषज्ञ मार्गदर्शन"};
constexpr Entry kVirtualAminTitle{"Zuzuziv Uvuz", "वर्चुअल अमीन"};
constexpr Entry kBatwaraSubtitle{"Land division & share calculation with Zemlora AutoCad", "भूमि बंटवारा एवं हिस्सेदारी गणना ज़ेमलोरा औटोकेड के साथ"};
constexpr Entry kBatwaraTitle{"Batwara AutoCAD", "बटवारा ऑटोकेड"};
constexpr Entry kOnlinePortals{"Online Portals", "ऑनलाइन पोर्टल"};
constexpr Entry kRectangle{"Rectangle Area", "आयत क्षेत्रफल"};
constexpr Entry kSquare{"Square Area", "वर्ग क्षेत्रफल"};
constexpr Entry kParallelPlot{"Parallel Plot", "समांतर प्लॉट"};
// Shares its English text with kMapMeasure, but the Hindi differs: this one names a measuring
// tool, the other tells the user to measure. Merging the two would change a Hindi text.
constexpr Entry kMapTitle{"Map Measurement", "नक्शा मापक"};
constexpr Entry kAvgBreadth{"Average Breadth", "औसत चौड़ाई"};
constexpr Entry kAvgLength{"Average Length", "औसत लंबाई"};
constexpr Entry kEnterParallelSides{"Please enter parallel sides carefully", "कृपया समानांतर भुजाएँ सावधानी से भरें"};
constexpr Entry kParallelPlotTitle{"Parallel Plot (Amin Method)", "समांतर प्लॉट (अमीन विधि)"};
constexpr Entry kHowManyRectangles{"How many rectangles?", "कितने आयत हैं?"};
constexpr Entry kRectangleTitle{"Rectangle Area Calculator", "आयत क्षेत्रफल गणक"};
constexpr Entry kRectangleResult{"Rectangle %1", "आयत %1"};
constexpr Entry kRectangleLabel{"Rectangle %1", "आयत %1"};
constexpr Entry kRightTriangleTitle{"Right Triangle Area", "समकोण त्रिभुज क्षेत्रफल"};
constexpr Entry kTriangleBaseHeight{"Triangle %1 (base & height):", "त्रिभुज %1 (आधार और ऊँचाई):"};
constexpr Entry kHowManySquares{"How many squares?", "कितने वर्ग हैं?"};
constexpr Entry kSquareTitle{"Square Area Calculator", "वर्ग क्षेत्रफल गणक"};
constexpr Entry kSide{"Side", "भुजा"};
constexpr Entry kSquareSideLabel{"Square %1 Side:", "वर्ग %1 की भुजा:"};
constexpr Entry kUnitTitle{"Unit Conversion", "इकाई परिवर्तन"};
// The columns are crossed: the English column holds the Hindi word for Hindi and the Hindi column
// holds "English". Putting them in the usual order would make the button name the language already
// in use.
constexpr Entry kOtherLanguageName{"हिंदी", "English"};
constexpr Entry kMeasurementTools{"Measurement Tools", "मापन उपकरण"};
constexpr Entry kRecordsAndResources{"Records & Resources", "रिकॉर्ड व संसाधन"};
constexpr Entry kMapMeasure{"Map Measurement", "नक्शा मापें"};
constexpr Entry kLandReport{"Land Report", "जमीन रिपोर्ट"};
// The symbol is part of the Hindi text only. kReportPageCalculationDetails has the same English
// words with a different symbol in Hindi, so the two are not interchangeable.
constexpr Entry kCalculationDetails{"Calculation Details", "⚙️ गणना विवरण"};
constexpr Entry kMakeReport{"Make Report", "रिपोर्ट बनाएं"};
constexpr Entry kSelectedUnits{"Selected Units", "चयनित इकाइयाँ"};
constexpr Entry kAreaUnitMode{"Area Unit", "क्षेत्र इकाई"};
constexpr Entry kMeasuringUnitMode{"Measuring Unit", "मापन इकाई"};
constexpr Entry kEast{"East", "पूर्व"};
// Hindi has two words for east here: पूर्व in kEast, पूरब in this entry and in kReportEast. The
// English is the same, so a mix-up shows only in Hindi.
constexpr Entry kEastInReport{"East", "पूरब"};
constexpr Entry kWest{"West", "पश्चिम"};
constexpr Entry kNorth{"North", "उत्तर"};
constexpr Entry kSouth{"South", "दक्षिण"};
constexpr Entry kFeetWord{"ft", "फुट"};
constexpr Entry kSquareFeetWord{"sq.ft", "वर्ग फुट"};
constexpr Entry kLength{"Length", "लंबाई"};
constexpr Entry kWidth{"Width", "चौड़ाई"};
constexpr Entry kSideLength{"Side length", "भुजा की लंबाई"};
constexpr Entry kRectangleConfiguration{"Rectangle Configuration", "आयत संख्या"};
constexpr Entry kSquareConfiguration{"Square Configuration", "वर्ग संख्या"};
constexpr Entry kTriangleConfiguration{"Triangle Configuration", "त्रिभुज संख्या"};
// The 20 is ordinary text in both columns, not a marker, and it is repeated in the next three
// entries. Should the limit change, eight strings have to be edited along with whatever enforces
// it.
constexpr Entry kRectangleCap{"Maximum 20 rectangles are allowed", "अधिकतम 20 आयत तक ही जोड़े जा सकते हैं"};
constexpr Entry kSquareCap{"Maximum 20 squares are allowed", "अधिकतम 20 वर्ग तक ही जोड़े जा सकते हैं"};
constexpr Entry kRightTriangleCap{"Maximum 20 right angle triangles are allowed", "अधिकतम 20 समकोण त्रिभुज ही जोड़े जा सकते हैं"};
constexpr Entry kTriangleCap{"Maximum 20 triangles are allowed", "अधिकतम 20 त्रिभुज तक ही जोड़े जा सकते हैं"};
// The English singular is a sentence of its own because noun and verb change with the number. The
// Hindi text is the same as in the plural entry and keeps its %1, so here one column has a marker
// and the other has none.
constexpr Entry kUnreadableCalculation{"1 saved calculation could not be read and is not shown.",
                                       "%1 सहेजी गई गणना पढ़ी नहीं जा सकी और नहीं दिखाई गई।"};
constexpr Entry kUnreadableCalculations{"%1 saved calculations could not be read and are not shown.",
                                        "%1 सहेजी गई गणना पढ़ी नहीं जा सकी और नहीं दिखाई गई।"};

// Symbols such as this one sit in the string itself, so the font that draws the Hindi text, or its
// fallback, has to supply them as well as Devanagari.
constexpr Entry kReportLandDetails{"Land Details", "🧾 भूमि विवरण"};
constexpr Entry kReportLandName{"Land Name", "जमीन का नाम"};
constexpr Entry kReportMauja{"Mauja", "मौजा"};
// This and the next two entries have shorter English twins in kReportOwner, kReportKhataNo and
// kReportKhesraNo. The Hindi is identical in each pair, so a Hindi correction has to be made in
// both places.
constexpr Entry kReportOwnerName{"Owner Name", "मालिक का नाम"};
constexpr Entry kReportKhataNumber{"Khata Number", "खाता संख्या"};
constexpr Entry kReportKhesraNumber{"Khesra Number", "खेसरा संख्या"};
constexpr Entry kReportOwner{"Owner", "मालिक का नाम"};
constexpr Entry kReportKhataNo{"Khata No", "खाता संख्या"};
constexpr Entry kReportKhesraNo{"Khesra No", "खेसरा संख्या"};
constexpr Entry kReportBoundary{"Boundary (Chauhaddi)", "🧱 चौहद्दी"};
constexpr Entry kReportNorth{"North", "उत्तर में"};
constexpr Entry kReportSouth{"South", "दक्षिण में"};
constexpr Entry kReportEast{"East", "पूरब में"};
constexpr Entry kReportWest{"West", "पश्चिम में"};
constexpr Entry kPlotDiagram{"Plot Diagram (Draw Manually)", "📐 प्लॉट आरेख (हाथ से बनाएं)"};
constexpr Entry kPlotDiagramPlaceholder{"This space is reserved for\nmanual plot drawing by Amin",
                                        "यह स्थान Amin द्वारा\nहाथ से प्लॉट बनाने के लिए है"};
constexpr Entry kExportPdf{"Export PDF", "PDF निर्यात करें"};
constexpr Entry kReportPageCalculationDetails{"Calculation Details", "🧮 गणना विवरण"};
constexpr Entry kRakba{"📏 Rakba", "📏 रकबा"};
constexpr const char* kPdfSaved = "PDF सफलतापूर्वक सेव हो गया";
// Ends in a colon and a space so that the error detail can be joined on directly; trimming it
// would run the two together.
constexpr const char* kPdfFailedPrefix = "PDF बनाते समय त्रुटि आई: ";
constexpr Entry kUpdateRequired{"Update Required", "अपडेट आवश्यक है"};
constexpr Entry kUpdateLater{"Later", "बाद में"};
constexpr Entry kUpdateNow{"Update", "अपडेट करें"};
// Filling both columns with the same text lets the accessor keep the usual signature and go
// through in(). An edit has to be made twice.
constexpr Entry kLanguageTourHint{"भाषा हिंदी में बदलें", "भाषा हिंदी में बदलें"};

}  // namespace

// The accessors are the only way to reach the entries, which are private to this file. They sit
// inside the namespace, so a parameter list that differs from the header's compiles as a separate
// overload and shows up only as a link error at the caller.
QString aboutTitle(Language language) { return in(kAboutTitle, language); }
QString privacy(Language language) { return in(kPrivacy, language); }
QString terms(Language language) { return in(kTerms, language); }
QString about(Language language) { return in(kAbout, language); }
QString share(Language language) { return in(kShare, language); }
QString website(Language language) { return in(kWebsite, language); }
QString subtitle(Language language) { return in(kSubtitle, language); }
QString appTitle(Language language) { return in(kAppTitle, language); }
QString totalArea(Language language) { return in(kTotalArea, language); }
// Index 2 gives "Square 3" or "वर्ग 3". The index is the figure's zero-based position; passing a
// number that already counts from 1 would label every figure one too high.
QString squareLabel(Language language, int index) { return numbered(kSquareLabel, language, index); }
QString calculationResults(Language language) { return in(kCalculationResults, language); }
QString calculateArea(Language language) { return in(kCalculateArea, language); }
QString generate(Language language) { return in(kGenerate, language); }
QString howManyTriangles(Language language) { return in(kHowManyTriangles, language); }
QString heron(Language language) { return in(kHeron, language); }
QString triangleLabel(Language language, int index) { return numbered(kTriangleLabel, language, index); }
QString rightTriangle(Language language) { return in(kRightTriangle, language); }
QString height(Language language) { return in(kHeight, language); }
QString base(Language language) { return in(kBase, language); }
QString sideC(Language language) { return in(kSideC, language); }
QString sideB(Language language) { return in(kSideB, language); }
QString sideA(Language language) { return in(kSideA, language); }
QString triangleSides(Language language, int index) { return numbered(kTriangleSides, language, index); }
QString noHistory(Language language) { return in(kNoHistory, language); }
QString clearHistory(Language language) { return in(kClearHistory, language); }
QString history(Language language) { return in(kHistory, language); }
QString results(Language language) { return in(kResults, language); }
QString inputs(Language language) { return in(kInputs, language); }
QString calculation(Language language) { return in(kCalculation, language); }
QString virtualAminSubtitle(Language language) { return in(kVirtualAminSubtitle, language); }
QString virtualAminTitle(Language language) { return in(kVirtualAminTitle, language); }
QString batwaraSubtitle(Language language) { return in(kBatwaraSubtitle, language); }
QString batwaraTitle(Language language) { return in(kBatwaraTitle, language); }
QString onlinePortals(Language language) { return in(kOnlinePortals, language); }
QString rectangle(Language language) { return in(kRectangle, language); }
QString square(Language language) { return in(kSquare, language); }
QString parallelPlot(Language language) { return in(kParallelPlot, language); }
QString mapTitle(Language language) { return in(kMapTitle, language); }
QString avgBreadth(Language language) { return in(kAvgBreadth, language); }
QString avgLength(Language language) { return in(kAvgLength, language); }
QString enterParallelSides(Language language) { return in(kEnterParallelSides, language); }
QString parallelPlotTitle(Language language) { return in(kParallelPlotTitle, language); }
QString howManyRectangles(Language language) { return in(kHowManyRectangles, language); }
QString rectangleTitle(Language language) { return in(kRectangleTitle, language); }
QString rectangleResult(Language language, int index) { return numbered(kRectangleResult, language, index); }
QString rectangleLabel(Language language, int index) { return numbered(kRectangleLabel, language, index); }
QString rightTriangleTitle(Language language) { return in(kRightTriangleTitle, language); }
QString triangleBaseHeight(Language language, int index) { return numbered(kTriangleBaseHeight, language, index); }
QString howManySquares(Language language) { return in(kHowManySquares, language); }
QString squareTitle(Language language) { return in(kSquareTitle, language); }
QString side(Language language) { return in(kSide, language); }
QString squareSideLabel(Language language, int index) { return numbered(kSquareSideLabel, language, index); }
QString unitTitle(Language language) { return in(kUnitTitle, language); }
// Pass the language now in use, not the one to switch to: English returns "हिंदी" and Hindi
// returns "English".
QString otherLanguageName(Language language) { return in(kOtherLanguageName, language); }
QString measurementTools(Language language) { return in(kMeasurementTools, language); }
QString recordsAndResources(Language language) { return in(kRecordsAndResources, language); }
QString mapMeasure(Language language) { return in(kMapMeasure, language); }
QString landReport(Language language) { return in(kLandReport, language); }
QString calculationDetails(Language language) { return in(kCalculationDetails, language); }
QString makeReport(Language language) { return in(kMakeReport, language); }
QString selectedUnits(Language language) { return in(kSelectedUnits, language); }
QString areaUnitMode(Language language) { return in(kAreaUnitMode, language); }
QString measuringUnitMode(Language language) { return in(kMeasuringUnitMode, language); }
QString east(Language language) { return in(kEast, language); }
QString eastInReport(Language language) { return in(kEastInReport, language); }
QString west(Language language) { return in(kWest, language); }
QString north(Language language) { return in(kNorth, language); }
QString south(Language language) { return in(kSouth, language); }
QString feetWord(Language language) { return in(kFeetWord, language); }
QString squareFeetWord(Language language) { return in(kSquareFeetWord, language); }
QString length(Language language) { return in(kLength, language); }
QString width(Language language) { return in(kWidth, language); }
QString sideLength(Language language) { return in(kSideLength, language); }
QString rectangleConfiguration(Language language) { return in(kRectangleConfiguration, language); }
QString squareConfiguration(Language language) { return in(kSquareConfiguration, language); }
QString triangleConfiguration(Language language) { return in(kTriangleConfiguration, language); }
QString rectangleCap(Language language) { return in(kRectangleCap, language); }
QString squareCap(Language language) { return in(kSquareCap, language); }
QString rightTriangleCap(Language language) { return in(kRightTriangleCap, language); }
QString triangleCap(Language language) { return in(kTriangleCap, language); }

// Chooses the sentence by count, then fills in the number if the chosen text asks for one. In
// English, 1 gives the fixed singular and 3 gives "3 saved calculations could not be read and are
// not shown."; in Hindi both go through the marker. A count of 0 still yields a full sentence, so
// the caller decides whether there is anything to say.
QString unreadableCalculations(Language language, int count) {
  const Entry& entry = count == 1 ? kUnreadableCalculation : kUnreadableCalculations;
  // The English singular carries no %1.
  const QString text = in(entry, language);
  // Calling arg() on the markerless singular would return the same text but make Qt log a
  // missing-argument warning, hence the test on the text actually chosen. Testing count == 1
  // instead would leave a bare %1 in the Hindi sentence.
  return text.contains(QLatin1String("%1")) ? text.arg(count) : text;
}

QString reportLandDetails(Language language) { return in(kReportLandDetails, language); }
QString reportLandName(Language language) { return in(kReportLandName, language); }
QString reportMauja(Language language) { return in(kReportMauja, language); }
QString reportOwnerName(Language language) { return in(kReportOwnerName, language); }
QString reportKhataNumber(Language language) { return in(kReportKhataNumber, language); }
QString reportKhesraNumber(Language language) { return in(kReportKhesraNumber, language); }
QString reportOwner(Language language) { return in(kReportOwner, language); }
QString reportKhataNo(Language language) { return in(kReportKhataNo, language); }
QString reportKhesraNo(Language language) { return in(kReportKhesraNo, language); }
QString reportBoundary(Language language) { return in(kReportBoundary, language); }
QString reportNorth(Language language) { return in(kReportNorth, language); }
QString reportSouth(Language language) { return in(kReportSouth, language); }
QString reportEast(Language language) { return in(kReportEast, language); }
QString reportWest(Language language) { return in(kReportWest, language); }
QString plotDiagram(Language language) { return in(kPlotDiagram, language); }
QString plotDiagramPlaceholder(Language language) { return in(kPlotDiagramPlaceholder, language); }
QString exportPdf(Language language) { return in(kExportPdf, language); }
QString reportPageCalculationDetails(Language language) { return in(kReportPageCalculationDetails, language); }
QString rakba(Language language) { return in(kRakba, language); }
QString pdfSaved() { return QString::fromUtf8(kPdfSaved); }
QString pdfFailedPrefix() { return QString::fromUtf8(kPdfFailedPrefix); }
QString updateRequired(Language language) { return in(kUpdateRequired, language); }
QString updateLater(Language language) { return in(kUpdateLater, language); }
QString updateNow(Language language) { return in(kUpdateNow, language); }
QString languageTourHint(Language language) { return in(kLanguageTourHint, language); }

}  // namespace zemlora::AppText
