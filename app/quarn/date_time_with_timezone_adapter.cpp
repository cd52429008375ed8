/*
 * Stores a date-time as its milliseconds followed by a UTC flag, and reads the two back in that
 * order.
 */
#include "quarn/date_time_with_timezone_adapter.h"

#include "quarn/binary_reader_impl.h"
#include "quarn/binary_writer_impl.h"

namespace zemlora::quarn {

bool DateTimeWithTimezoneAdapter::handlesExactly(const Value& v) const {
  return v.kind() == Value::Kind::DateTime;
}

// A zoneless date-time is a date-time too.
bool DateTimeWithTimezoneAdapter::handles(const Value& v) const {
  return v.kind() == Value::Kind::DateTime || v.kind() == Value::Kind::DateTimeWithoutTz;
}

void DateTimeWithTimezoneAdapter::write(BinaryWriterImpl& writer, const Value& v) const {
  writer.writeInt(v.toDateTime().msecsSinceEpoch());
  writer.writeBool(v.toDateTime().isUtc());
}

Value DateTimeWithTimezoneAdapter::read(BinaryReaderImpl& reader) const {
  // Separate statements fix the reading order; as constructor arguments the two reads could run in
  // either order.
  const auto ms = reader.readMillis();
  const bool utc = reader.readBool();
  return DateTime(ms, utc);
}

}  // namespace zemlora::quarn
