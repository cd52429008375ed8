#include "core/partition/batwara_card_content.h"

#include <cmath>

#include "core/numbers/number_text.h"

namespace zemlora {

namespace {

using Json = nlohmann::ordered_json;

QString text(const Json& value) {
  const auto& s = value.get_ref<const std::string&>();
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

bool fail(QString* why, const QString& reason) {
  if (why) *why = reason;
  return false;
}

bool hasString(const Json& item, const char* key) {
  const auto it = item.find(key);
  return it != item.end() && it->is_string();
}

bool hasNumber(const Json& item, const char* key) {
  const auto it = item.find(key);
  return it != item.end() && it->is_number();
}

// Everything the card and its diagram read, so a departing record never shows half a card.
bool conforms(const BatwaraResult& result, QString* why) {
  QList<QPointF> points;
  for (const Json& plot : result.plots) {
    if (!plot.is_object() || !hasString(plot, "name") || !hasNumber(plot, "area"))
      return fail(why, QStringLiteral("a plot lacks a text \"name\" or a numeric \"area\""));
    if (!BatwaraResult::readPoints(plot, "polygon", &points))
      return fail(why, QStringLiteral("a plot's \"polygon\" is not a list of points"));
  }
  for (const Json& side : result.mainSides) {
    if (!side.is_object()) return fail(why, QStringLiteral("a side is not an object"));
    const auto segments = side.find("segments");
    if (segments == side.end() || !segments->is_array())
      return fail(why, QStringLiteral("a side lacks its \"segments\" list"));
    for (const Json& length : *segments)
      if (!length.is_number()) return fail(why, QStringLiteral("a segment length is not a number"));
    if (!BatwaraResult::readPoints(side, "points", &points))
      return fail(why, QStringLiteral("a side's \"points\" is not a list of points"));
  }
  for (const Json& line : result.internalLines) {
    if (!line.is_object() || !hasString(line, "name") || !hasNumber(line, "length"))
      return fail(why, QStringLiteral("an internal line lacks a text \"name\" or a numeric \"length\""));
    if (!BatwaraResult::readPoints(line, "line", &points))
      return fail(why, QStringLiteral("an internal line's \"line\" is not a list of points"));
  }
  return true;
}

}  // namespace

QString BatwaraCardContent::title() { return QStringLiteral("📜 Batwara"); }
QString BatwaraCardContent::biharHeading() { return QStringLiteral("📏 Bihar Land Units"); }
QString BatwaraCardContent::sidesHeading() { return QStringLiteral("Side Lengths:"); }
QString BatwaraCardContent::internalHeading() { return QStringLiteral("Internal Lines:"); }

QString BatwaraCardContent::biharUnits(double sqft) {
  const double kattha = std::trunc(sqft / 1901);
  double rest = std::fmod(sqft, 1901.0);
  if (rest < 0) rest += 1901;
  return NumberText::fixed(kattha, 0) + QStringLiteral(" Kattha, ") + NumberText::fixed(rest / 95.05, 2) +
         QStringLiteral(" Dhur (") + NumberText::fixed(sqft / 435.329, 3) + QStringLiteral(" Decimal)");
}

QString BatwaraCardContent::storedNumberText(const Json& number) {
  if (number.is_number_unsigned()) return QString::number(number.get<quint64>());
  if (number.is_number_integer()) return QString::number(number.get<qint64>());
  return NumberText::shortest(number.get<double>());
}

std::optional<BatwaraCardContent> BatwaraCardContent::forEntry(const CalculationHistoryModel& entry, QString* why) {
  if (!entry.isPartitionEntry()) {
    if (why) *why = QStringLiteral("not a partition entry");
    return std::nullopt;
  }
  const auto result = BatwaraResult::fromJson(*entry.batwaraRaw, why);
  if (!result) return std::nullopt;
  return build(*result, why);
}

std::optional<BatwaraCardContent> BatwaraCardContent::build(const BatwaraResult& result, QString* why) {
  if (!conforms(result, why)) return std::nullopt;
  BatwaraCardContent card;
  card.result = result;
  card.totalLine = QStringLiteral("Total Area: ") + NumberText::fixed(result.totalArea, 2) + QStringLiteral(" sq.ft");
  for (const Json& plot : result.plots) {
    const QString name = text(plot.at("name"));
    const double area = plot.at("area").get<double>();
    card.plotLines.append(QStringLiteral("Plot ") + name + QStringLiteral(" → Area: ") + NumberText::shortest(area) +
                          QStringLiteral(" sq.ft"));
    card.biharPlotLines.append(QStringLiteral("Plot ") + name + QStringLiteral(" → ") + biharUnits(area));
  }
  card.biharTotalLine = QStringLiteral("Total (Bihar): ") + biharUnits(result.totalArea);
  int segment = 0;
  for (const Json& side : result.mainSides) {
    for (const Json& length : side.at("segments")) {
      card.sideLines.append(BatwaraResult::cornerLabel(segment) + BatwaraResult::cornerLabel(segment + 1) +
                            QStringLiteral(" = ") + storedNumberText(length) + QStringLiteral(" ft"));
      ++segment;
    }
  }
  for (const Json& line : result.internalLines)
    card.internalLineLines.append(text(line.at("name")) + QStringLiteral(" = ") + storedNumberText(line.at("length")) +
                                  QStringLiteral(" ft"));
  return card;
}

}  // namespace zemlora
