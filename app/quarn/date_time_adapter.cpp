/*
 * Stores a zoneless date-time as its milliseconds alone; with no UTC flag written, reading always
 * rebuilds it as local time.
 */
#include "quarn/date_time_adapter.h"

#include "quarn/binary_reader_impl.h"
#include "quarn/binary_writer_impl.h"

namespace zemlora::quarn {

bool DateTimeAdapter::handlesExactly(const Value& v) const {
  return v.kind() == Value::Kind::DateTimeWithoutTz;
}

// A plain DateTime is refused, since its UTC flag would be lost.
bool DateTimeAdapter::handles(const Value& v) const { return handlesExactly(v); }

void DateTimeAdapter::write(BinaryWriterImpl& writer, const Value& v) const {
  writer.writeInt(v.toDateTime().msecsSinceEpoch());
}

Value DateTimeAdapter::read(BinaryReaderImpl& reader) const { return DateTimeWithoutTz(reader.readMillis()); }

}  // namespace zemlora::quarn
