#pragma once

#include <optional>

#include <QByteArray>

namespace zemlora {

// The width and height a picture declares in its header, read without decoding it, so that a
// picture too large to decode can be refused before any memory is set aside for its pixels.
// Knows PNG, JPEG and WebP (the formats of slide pictures); anything else gives none.
struct PictureSize {
  qint64 width = 0;
  qint64 height = 0;

  qint64 pixels() const { return width * height; }
  static std::optional<PictureSize> read(const QByteArray& bytes);
};

}  // namespace zemlora
