/*
 * Keeps the adapters in one flat list that both lookups scan from the front, so registration order
 * decides which adapter wins when several accept a value.
 */
#include "quarn/type_registry_impl.h"

#include "quarn/big_int_adapter.h"
#include "quarn/date_time_adapter.h"
#include "quarn/date_time_with_timezone_adapter.h"

namespace zemlora::quarn {

void TypeRegistryImpl::registerAdapter(std::shared_ptr<const TypeAdapter> adapter) {
  const int id = adapter->typeId();
  for (auto& r : _adapters) {
    if (r.typeId == id) {
      r.adapter = std::move(adapter);
      return;
    }
  }
  _adapters.push_back({std::move(adapter), id});
}

// The result points into the vector, so a registration that appends can leave it dangling.
const ResolvedAdapter* TypeRegistryImpl::findAdapterForTypeId(int typeId) const {
  for (const auto& r : _adapters)
    if (r.typeId == typeId) return &r;
  return nullptr;
}

const ResolvedAdapter* TypeRegistryImpl::findAdapterForValue(const Value& v) const {
  // Two passes, because in a single one an early adapter that accepts derived kinds could take a
  // value that a later adapter matches exactly.
  for (const auto& r : _adapters)
    if (r.adapter->handlesExactly(v)) return &r;
  for (const auto& r : _adapters)
    if (r.adapter->handles(v)) return &r;
  return nullptr;
}

void TypeRegistryImpl::registerDefaultAdapters() {
  registerAdapter(std::make_shared<DateTimeWithTimezoneAdapter>());
  registerAdapter(std::make_shared<DateTimeAdapter>());
  registerAdapter(std::make_shared<BigIntAdapter>());
}

}  // namespace zemlora::quarn
