#pragma once

#include <optional>
#include <vector>

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include "core/location_units/area_unit_model.h"
#include "core/location_units/measuring_unit_model.h"

namespace zemlora {
class GlobalAreaUnitProvider;
struct StateModel;
}  // namespace zemlora

namespace zemlora::LocationSheetRules {

inline constexpr QSize kAreaMenuSize{160, 140};
inline constexpr QSize kItemMenuSize{150, 120};
inline constexpr int kMenuEdgeGap = 8;

// Pinned units first, each group by name in character-code order (upper case before lower case).
std::vector<AreaUnitPtr> listOrder(std::vector<AreaUnitPtr> units, const GlobalAreaUnitProvider& provider);
std::vector<MeasuringUnitModel> listOrder(std::vector<MeasuringUnitModel> units, const GlobalAreaUnitProvider& provider);

// A unit's menu: "Edit" and "Delete" only for units the user made, "Pin" or "Unpin" for all.
QStringList menuEntries(bool canEdit, bool pinned);

// Top-left corner of a menu opened at `pointer`, moved back inside `bounds` when it would cross
// the right or bottom edge.
QPoint menuPosition(QPoint pointer, QSize menuSize, QSize bounds);

// The "Unit Size" list: the state's tables by label, or one "Standard" item without a key when it
// has none.
struct SizeItem {
  std::optional<QString> key;
  QString label;
};
std::vector<SizeItem> unitSizeItems(const StateModel* state);

}  // namespace zemlora::LocationSheetRules
