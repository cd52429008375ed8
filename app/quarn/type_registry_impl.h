#pragma once

#include "quarn/type_adapter.h"

#include <memory>
#include <vector>

namespace zemlora::quarn {

class QuarnImpl;

struct ResolvedAdapter {
  std::shared_ptr<const TypeAdapter> adapter;
  int typeId = 0;
};

// The adapters by type id, in registration order.
class TypeRegistryImpl {
public:
  virtual ~TypeRegistryImpl() = default;

  // A later registration under the same id replaces the earlier one in its place.
  void registerAdapter(std::shared_ptr<const TypeAdapter> adapter);
  const ResolvedAdapter* findAdapterForTypeId(int typeId) const;
  // Exact kind first, then the first adapter whose kind the value belongs to.
  const ResolvedAdapter* findAdapterForValue(const Value& v) const;

  // The box registry that reference lists read through this registry are bound to.
  virtual QuarnImpl* quarn() { return nullptr; }

  // Date-time (18), zoneless date-time (16) and BigInt (17), in this order.
  void registerDefaultAdapters();

private:
  std::vector<ResolvedAdapter> _adapters;
};

}  // namespace zemlora::quarn
