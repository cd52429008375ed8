/*
 * Stores an integer as one count byte followed by its decimal text, so -12 takes four bytes: 3,
 * then "-12".
 */
#include "quarn/big_int_adapter.h"

#include "quarn/binary_reader_impl.h"
#include "quarn/binary_writer_impl.h"
#include "quarn/quarn_error.h"

namespace zemlora::quarn {

bool BigIntAdapter::handlesExactly(const Value& v) const { return v.kind() == Value::Kind::BigInt; }

bool BigIntAdapter::handles(const Value& v) const { return handlesExactly(v); }

void BigIntAdapter::write(BinaryWriterImpl& writer, const Value& v) const {
  const BigInt big = v.toBigInt();
  const QByteArray& text = big.decimal();
  // The count must fit one byte, and the sign is counted too, which leaves a negative number 254
  // digits.
  if (text.size() > 255) throw QuarnError("A BigInt's decimal text may have at most 255 characters.");
  writer.writeByte(static_cast<std::uint8_t>(text.size()));
  writer.writeRaw(reinterpret_cast<const std::uint8_t*>(text.constData()), static_cast<std::size_t>(text.size()));
}

Value BigIntAdapter::read(BinaryReaderImpl& reader) const {
  const auto n = reader.readByte();
  auto parsed = BigInt::parse(reader.viewBytes(n));
  // A count of 0 also ends here, since empty text does not parse.
  if (!parsed) throw QuarnError("Invalid BigInt text.");
  return *parsed;
}

}  // namespace zemlora::quarn
