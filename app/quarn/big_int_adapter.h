/*
 * Adapter for arbitrary-precision integers; its number 17 lies outside 0 to 12, the type bytes
 * that reader and writer handle themselves.
 */
#pragma once

#include "quarn/type_adapter.h"

namespace zemlora::quarn {

class BigIntAdapter : public TypeAdapter {
public:
  int typeId() const override { return 17; }
  bool handlesExactly(const Value& v) const override;
  bool handles(const Value& v) const override;
  void write(BinaryWriterImpl& writer, const Value& v) const override;
  Value read(BinaryReaderImpl& reader) const override;
};

}  // namespace zemlora::quarn
