#pragma once

#include "quarn/value.h"

#include <QString>

namespace zemlora::quarn {

class BinaryReaderImpl;
class BinaryWriterImpl;

// Encodes one value kind that has no fixed id of its own under a registered type id.
class TypeAdapter {
public:
  virtual ~TypeAdapter() = default;
  virtual int typeId() const = 0;
  // The exact kind the adapter is for; `handles` also accepts kinds derived from it.
  virtual bool handlesExactly(const Value& v) const = 0;
  virtual bool handles(const Value& v) const { return handlesExactly(v); }
  virtual void write(BinaryWriterImpl& writer, const Value& v) const = 0;
  virtual Value read(BinaryReaderImpl& reader) const = 0;
};

}  // namespace zemlora::quarn
