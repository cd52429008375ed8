#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

namespace zemlora {

// One unit a converter offers: `factor` base units (square feet or feet) in one unit.
struct ConverterUnit {
  QString key;
  QString name;
  double factor = 1;
};

// What a converter shows and how it reacts to input, for area and length alike: a value typed in
// one unit shown in every unit, and the same value split over three chosen units. Everything shown
// derives from `baseValue`, the value in base units. Units are held by key, so a unit that the
// provider replaces (an edited custom unit) keeps its place and its choice.
class UnitConverterState : public QObject {
  Q_OBJECT
public:
  // How the unit after a split unit is found: the next one in the list (area units, which may
  // repeat a size), or the first that is strictly smaller (length units).
  enum class NextRule { NextInList, StrictlySmaller };
  static constexpr int kSplitRows = 3;

  explicit UnitConverterState(NextRule rule, QObject* parent = nullptr);

  // The units, largest first, and whether the tables are there to show them at all.
  void setUnits(std::vector<ConverterUnit> units, bool ready);
  bool isReady() const { return _ready; }
  const std::vector<ConverterUnit>& units() const { return _units; }
  // The line above the switch: the state's name and, for areas, the unit-size table's label.
  void setInfo(const QString& title, const QString& detail);
  QString infoTitle() const { return _infoTitle; }
  QString infoDetail() const { return _infoDetail; }

  double baseValue() const { return _baseValue; }

  // --- the value field ---
  QString inputText() const { return _inputText; }
  std::optional<QString> inputUnitKey() const { return _inputUnitKey; }
  // The user typed: the text is read leniently (anything not a number counts 0).
  void editInput(const QString& text);

  // --- the unit cards ---
  double cardValue(const ConverterUnit& unit) const;
  static QString cardText(double value);  // "0" for exactly 0, else three decimals
  bool isHighlighted(const ConverterUnit& unit) const;
  // The tapped unit becomes the input; the field shows its value, the value itself stays.
  void tapCard(const QString& key);

  // --- split ---
  bool isSplitMode() const { return _isSplitMode; }
  bool isSplitInput() const { return _isSplitInput; }
  void setSplitMode(bool on);
  // The row's chosen unit, when it is among the units the row offers (else the row shows blank).
  std::optional<ConverterUnit> splitUnit(int row) const;
  std::vector<ConverterUnit> offeredUnits(int row) const;
  void chooseSplitUnit(int row, const QString& key);
  QString splitText(int row) const { return _splitTexts.at(row); }
  void editSplitText(int row, const QString& text);
  // "2 Bigha  5 Kattha  3.250 Dhur"; empty when no split line is shown.
  QString splitLine() const;
  // Makes the split fields the input, filled with the split of the current value.
  void tapSplitLine();

  std::optional<ConverterUnit> unitByKey(const std::optional<QString>& key) const;
  std::optional<ConverterUnit> nextSmaller(const std::optional<QString>& key) const;
  std::vector<ConverterUnit> smallerUnits(const std::optional<QString>& key) const;

signals:
  void changed();

private:
  struct Split {
    double first = 0;
    double second = 0;
    double last = 0;
  };
  std::optional<Split> split() const;
  void takeDefaults();
  std::optional<QString> nextSmallerKey(const std::optional<QString>& key) const;
  void update();

  NextRule _rule;
  bool _ready = false;
  std::vector<ConverterUnit> _units;
  QString _infoTitle;
  QString _infoDetail;
  QString _inputText;
  std::optional<QString> _inputUnitKey;
  double _baseValue = 0;
  bool _isSplitMode = false;
  bool _isSplitInput = false;
  std::array<std::optional<QString>, kSplitRows> _splitKeys;
  std::array<QString, kSplitRows> _splitTexts;
};

}  // namespace zemlora
