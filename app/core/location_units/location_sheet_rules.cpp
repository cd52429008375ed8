/*
 * Decides how unit lists and their menus are laid out: the row order, a menu's entries and
 * position, and the size tables on offer. The functions keep no state of their own. Both listOrder
 * overloads go through one template and differ only in how they reach a unit's key and name; the
 * provider is asked about pins by key.
 */
#include "core/location_units/location_sheet_rules.h"

#include <algorithm>

#include "core/location_units/global_area_unit_provider.h"

namespace zemlora::LocationSheetRules {

namespace {

template <typename T, typename Name>
std::vector<T> pinnedFirstByName(std::vector<T> units, const GlobalAreaUnitProvider& provider, Name nameOf) {
  // Units of the same group and name compare as equal, and the stable sort then leaves them in the
  // order they came in.
  std::stable_sort(units.begin(), units.end(), [&](const T& a, const T& b) {
    const bool pa = provider.isPinned(nameOf(a).first), pb = provider.isPinned(nameOf(b).first);
    if (pa != pb) return pa;
    return nameOf(a).second < nameOf(b).second;  // QString compares code units
  });
  return units;
}

}  // namespace

std::vector<AreaUnitPtr> listOrder(std::vector<AreaUnitPtr> units, const GlobalAreaUnitProvider& provider) {
  return pinnedFirstByName(std::move(units), provider,
                           [](const AreaUnitPtr& u) { return std::pair<const QString&, const QString&>(u->key, u->name); });
}

std::vector<MeasuringUnitModel> listOrder(std::vector<MeasuringUnitModel> units, const GlobalAreaUnitProvider& provider) {
  return pinnedFirstByName(std::move(units), provider, [](const MeasuringUnitModel& u) {
    return std::pair<const QString&, const QString&>(u.key, u.name);
  });
}

QStringList menuEntries(bool canEdit, bool pinned) {
  QStringList entries;
  if (canEdit) entries << QStringLiteral("Edit");
  entries << (pinned ? QStringLiteral("Unpin") : QStringLiteral("Pin"));
  if (canEdit) entries << QStringLiteral("Delete");
  return entries;
}

QPoint menuPosition(QPoint pointer, QSize menuSize, QSize bounds) {
  QPoint at = pointer;
  // A menu that just touches the edge stays put; one that crosses it also gets the gap. With
  // pointer x 900, width 160 and bounds 1000, 1060 is past the edge, so x becomes 1000 - 160 - 8 =
  // 832.
  if (at.x() + menuSize.width() > bounds.width()) at.setX(bounds.width() - menuSize.width() - kMenuEdgeGap);
  if (at.y() + menuSize.height() > bounds.height()) at.setY(bounds.height() - menuSize.height() - kMenuEdgeGap);
  // A window smaller than the menu shows it from its top-left corner.
  return QPoint(std::max(0, at.x()), std::max(0, at.y()));
}

std::vector<SizeItem> unitSizeItems(const StateModel* state) {
  std::vector<SizeItem> items;
  if (state)
    for (const UnitSizeModel& table : state->unitSizes) items.push_back(SizeItem{table.key, table.label});
  // Reached for a null state as well as for one without tables, so the result is never empty.
  if (items.empty()) items.push_back(SizeItem{std::nullopt, QStringLiteral("Standard")});
  return items;
}

}  // namespace zemlora::LocationSheetRules
