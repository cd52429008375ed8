/*
 * Finds a picture's declared size from its header bytes. PictureSize::read() picks the parser by
 * the leading bytes; each parser checks that the bytes it needs are there, as the two integer
 * readers do no bounds check of their own, and passes the result through sized(), which turns a
 * zero dimension into none.
 */
#include "core/promo/picture_size.h"

namespace zemlora {

namespace {

quint32 bigEndian(const QByteArray& b, qsizetype at, int bytes) {
  quint32 value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<quint8>(b[at + i]);
  return value;
}

quint32 littleEndian(const QByteArray& b, qsizetype at, int bytes) {
  quint32 value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<quint8>(b[at + i]);
  return value;
}

std::optional<PictureSize> sized(qint64 width, qint64 height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  return PictureSize{width, height};
}

std::optional<PictureSize> png(const QByteArray& b) {
  // Signature, then the IHDR chunk, which must come first.
  if (b.size() < 24 || b.mid(12, 4) != "IHDR") return std::nullopt;
  // The 8-byte signature and the chunk's 4-byte length and 4-byte type put the width at 16 and the
  // height at 20, hence the 24 bytes asked for above.
  return sized(bigEndian(b, 16, 4), bigEndian(b, 20, 4));
}

bool isFrameStart(quint8 marker) {
  // SOF0–SOF15 without DHT (C4), JPG (C8) and DAC (CC).
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureSize> jpeg(const QByteArray& b) {
  qsizetype at = 2;
  while (at + 1 < b.size()) {
    if (static_cast<quint8>(b[at]) != 0xFF) return std::nullopt;
    quint8 marker = static_cast<quint8>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    at += 2;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;              // image data before a frame
    if (at + 2 > b.size()) return std::nullopt;
    const quint32 length = bigEndian(b, at, 2);
    if (length < 2) return std::nullopt;
    if (isFrameStart(marker)) {
      if (length < 7 || at + 7 > b.size()) return std::nullopt;
      // After the 2-byte length and 1-byte precision comes the height, then the width.
      return sized(bigEndian(b, at + 5, 2), bigEndian(b, at + 3, 2));
    }
    // The length counts its own two bytes but not the marker: a segment whose marker is at 2 has
    // its length at 4, and with length 16 the next marker is at 20.
    at += length;
  }
  return std::nullopt;
}

std::optional<PictureSize> webp(const QByteArray& b) {
  if (b.size() < 30) return std::nullopt;
  const QByteArray chunk = b.mid(12, 4);
  if (chunk == "VP8 ") {
    if (static_cast<quint8>(b[23]) != 0x9D || static_cast<quint8>(b[24]) != 0x01 || static_cast<quint8>(b[25]) != 0x2A)
      return std::nullopt;
    // The lower 14 bits hold the size; the upper two are a scaling hint.
    return sized(littleEndian(b, 26, 2) & 0x3FFF, littleEndian(b, 28, 2) & 0x3FFF);
  }
  if (chunk == "VP8L") {
    if (static_cast<quint8>(b[20]) != 0x2F) return std::nullopt;
    const quint32 bits = littleEndian(b, 21, 4);
    // Both sizes are stored less one in 14 bits each, so 639 means 640 pixels.
    return sized((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
  }
  if (chunk == "VP8X") return sized(littleEndian(b, 24, 3) + 1, littleEndian(b, 27, 3) + 1);
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> PictureSize::read(const QByteArray& bytes) {
  if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return png(bytes);
  if (bytes.startsWith("\xFF\xD8")) return jpeg(bytes);
  if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") return webp(bytes);
  return std::nullopt;
}

}  // namespace zemlora
