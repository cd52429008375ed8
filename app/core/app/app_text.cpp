#include "core/app/app_text.h"

namespace zemlora::AppText {

QString aboutTitle(bool isHindi) {
  return isHindi ? QStringLiteral("ज़ेमलोरा के बारे में")
                 : QStringLiteral("About Zemlora");
}

QString privacy(bool isHindi) {
  return isHindi ? QStringLiteral("गोपनीयता नीति")
                 : QStringLiteral("Privacy Policy");
}

QString terms(bool isHindi) {
  return isHindi ? QStringLiteral("नियम एवं शर्तें")
                 : QStringLiteral("Terms & Conditions");
}

QString about(bool isHindi) {
  return isHindi ? QStringLiteral("हमारे बारे में")
                 : QStringLiteral("About Us");
}

QString share(bool isHindi) {
  return isHindi ? QStringLiteral("ऐप शेयर करें")
                 : QStringLiteral("Share App");
}

QString website(bool isHindi) {
  return isHindi ? QStringLiteral("ज़ेमलोरा वेबसाइट")
                 : QStringLiteral("Zemlora Website");
}

QString subtitle(bool isHindi) {
  return isHindi ? QStringLiteral("भूमि क्षेत्र मापक एप")
                 : QStringLiteral("Land Area Calculator App");
}

QString appTitle(bool isHindi) {
  return isHindi ? QStringLiteral("ज़ेमलोरा")
                 : QStringLiteral("Zemlora");
}

QString totalArea(bool isHindi) {
  return isHindi ? QStringLiteral("कुल क्षेत्रफल")
                 : QStringLiteral("Total Area");
}

QString squareLabel(bool isHindi, int index) {
  return isHindi ? QStringLiteral("वर्ग ") + QString::number(index + 1)
                 : QStringLiteral("Square ") + QString::number(index + 1);
}

QString calculationResults(bool isHindi) {
  return isHindi ? QStringLiteral("गणना परिणाम")
                 : QStringLiteral("Calculation Results");
}

QString calculateArea(bool isHindi) {
  return isHindi ? QStringLiteral("क्षेत्रफल निकालें")
                 : QStringLiteral("Calculate Area");
}

QString generate(bool isHindi) {
  return isHindi ? QStringLiteral("बनाएं")
                 : QStringLiteral("Generate");
}

QString howManyTriangles(bool isHindi) {
  return isHindi ? QStringLiteral("कितने त्रिभुज हैं?")
                 : QStringLiteral("How many triangles?");
}

QString heron(bool isHindi) {
  return isHindi ? QStringLiteral("हेरॉन त्रिभुज")
                 : QStringLiteral("Heron's Triangle");
}

QString triangleLabel(bool isHindi, int index) {
  return isHindi ? QStringLiteral("त्रिभुज ") + QString::number(index + 1)
                 : QStringLiteral("Triangle ") + QString::number(index + 1);
}

QString rightTriangle(bool isHindi) {
  return isHindi ? QStringLiteral("समकोण त्रिभुज")
                 : QStringLiteral("Right Angle Triangle");
}

QString height(bool isHindi) {
  return isHindi ? QStringLiteral("ऊँचाई")
                 : QStringLiteral("Height");
}

QString base(bool isHindi) {
  return isHindi ? QStringLiteral("आधार")
                 : QStringLiteral("Base");
}

QString sideC(bool isHindi) {
  return isHindi ? QStringLiteral("भुजा C")
                 : QStringLiteral("Side C");
}

QString sideB(bool isHindi) {
  return isHindi ? QStringLiteral("भुजा B")
                 : QStringLiteral("Side B");
}

QString sideA(bool isHindi) {
  return isHindi ? QStringLiteral("भुजा A")
                 : QStringLiteral("Side A");
}

QString triangleSides(bool isHindi, int index) {
  return isHindi ? QStringLiteral("त्रिभुज ") + QString::number(index + 1) + QStringLiteral(" की भुजाएँ:")
                 : QStringLiteral("Triangle ") + QString::number(index + 1) + QStringLiteral(" sides:");
}

QString noHistory(bool isHindi) {
  return isHindi ? QStringLiteral("अभी कोई इतिहास नहीं है")
                 : QStringLiteral("No history yet");
}

QString clearHistory(bool isHindi) {
  return isHindi ? QStringLiteral("इतिहास साफ़ करें")
                 : QStringLiteral("Clear History");
}

QString history(bool isHindi) {
  return isHindi ? QStringLiteral("इतिहास")
                 : QStringLiteral("History");
}

QString results(bool isHindi) {
  return isHindi ? QStringLiteral("परिणाम")
                 : QStringLiteral("Results");
}

QString inputs(bool isHindi) {
  return isHindi ? QStringLiteral("इनपुट")
                 : QStringLiteral("Inputs");
}

QString calculation(bool isHindi) {
  return isHindi ? QStringLiteral("गणना")
                 : QStringLiteral("Calculation");
}

QString virtualAminSubtitle(bool isHindi) {
  return isHindi ? QStringLiteral("भूमि, नापी एवं बटवारा के लिए विशेषज्ञ मार्गदर्शन")
                 : QStringLiteral("Expert guidance for land, naapi & batwara");
}

QString virtualAminTitle(bool isHindi) {
  return isHindi ? QStringLiteral("वर्चुअल अमीन")
                 : QStringLiteral("Zuzuziv Uvuz");
}

QString batwaraSubtitle(bool isHindi) {
  return isHindi ? QStringLiteral("भूमि बंटवारा एवं हिस्सेदारी गणना ज़ेमलोरा औटोकेड के साथ")
                 : QStringLiteral("Land division & share calculation with Zemlora AutoCad");
}

QString batwaraTitle(bool isHindi) {
  return isHindi ? QStringLiteral("बटवारा ऑटोकेड")
                 : QStringLiteral("Batwara AutoCAD");
}

QString onlinePortals(bool isHindi) {
  return isHindi ? QStringLiteral("ऑनलाइन पोर्टल")
                 : QStringLiteral("Online Portals");
}

QString rectangle(bool isHindi) {
  return isHindi ? QStringLiteral("आयत क्षेत्रफल")
                 : QStringLiteral("Rectangle Area");
}

QString square(bool isHindi) {
  return isHindi ? QStringLiteral("वर्ग क्षेत्रफल")
                 : QStringLiteral("Square Area");
}

QString parallelPlot(bool isHindi) {
  return isHindi ? QStringLiteral("समांतर प्लॉट")
                 : QStringLiteral("Parallel Plot");
}

QString mapTitle(bool isHindi) {
  return isHindi ? QStringLiteral("नक्शा मापक")
                 : QStringLiteral("Map Measurement");
}

QString avgBreadth(bool isHindi) {
  return isHindi ? QStringLiteral("औसत चौड़ाई")
                 : QStringLiteral("Average Breadth");
}

QString avgLength(bool isHindi) {
  return isHindi ? QStringLiteral("औसत लंबाई")
                 : QStringLiteral("Average Length");
}

QString enterParallelSides(bool isHindi) {
  return isHindi ? QStringLiteral("कृपया समानांतर भुजाएँ सावधानी से भरें")
                 : QStringLiteral("Please enter parallel sides carefully");
}

QString parallelPlotTitle(bool isHindi) {
  return isHindi ? QStringLiteral("समांतर प्लॉट (अमीन विधि)")
                 : QStringLiteral("Parallel Plot (Amin Method)");
}

QString howManyRectangles(bool isHindi) {
  return isHindi ? QStringLiteral("कितने आयत हैं?")
                 : QStringLiteral("How many rectangles?");
}

QString rectangleTitle(bool isHindi) {
  return isHindi ? QStringLiteral("आयत क्षेत्रफल गणक")
                 : QStringLiteral("Rectangle Area Calculator");
}

QString rectangleResult(bool isHindi, int index) {
  return isHindi ? QStringLiteral("आयत ") + QString::number(index + 1)
                 : QStringLiteral("Rectangle ") + QString::number(index + 1);
}

QString rectangleLabel(bool isHindi, int index) {
  return isHindi ? QStringLiteral("आयत ") + QString::number(index + 1)
                 : QStringLiteral("Rectangle ") + QString::number(index + 1);
}

QString rightTriangleTitle(bool isHindi) {
  return isHindi ? QStringLiteral("समकोण त्रिभुज क्षेत्रफल")
                 : QStringLiteral("Right Triangle Area");
}

QString triangleBaseHeight(bool isHindi, int index) {
  return isHindi ? QStringLiteral("त्रिभुज ") + QString::number(index + 1) + QStringLiteral(" (आधार और ऊँचाई):")
                 : QStringLiteral("Triangle ") + QString::number(index + 1) + QStringLiteral(" (base & height):");
}

QString howManySquares(bool isHindi) {
  return isHindi ? QStringLiteral("कितने वर्ग हैं?")
                 : QStringLiteral("How many squares?");
}

QString squareTitle(bool isHindi) {
  return isHindi ? QStringLiteral("वर्ग क्षेत्रफल गणक")
                 : QStringLiteral("Square Area Calculator");
}

QString side(bool isHindi) {
  return isHindi ? QStringLiteral("भुजा")
                 : QStringLiteral("Side");
}

QString squareSideLabel(bool isHindi, int index) {
  return isHindi ? QStringLiteral("वर्ग ") + QString::number(index + 1) + QStringLiteral(" की भुजा:")
                 : QStringLiteral("Square ") + QString::number(index + 1) + QStringLiteral(" Side:");
}

QString unitTitle(bool isHindi) {
  return isHindi ? QStringLiteral("इकाई परिवर्तन")
                 : QStringLiteral("Unit Conversion");
}

}  // namespace zemlora::AppText
