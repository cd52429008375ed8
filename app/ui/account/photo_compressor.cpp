/*
 * Checks the size of a picture before decoding it, shrinks it while reading and stores it again as
 * JPEG; the background variant hands the same function to inBackground().
 */
#include "ui/account/photo_compressor.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include "core/async/in_background.h"
namespace zemlora {

std::optional<QByteArray> PhotoCompressor::compress(const QString& path) {
  QImageReader reader(path);
  // Applies the rotation stored in the picture, which the JPEG written below would otherwise lose.
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  // The 64-bit product matters: 50000 x 50000 is 2.5 billion, more than an int holds.
  if (!size.isValid() || qint64(size.width()) * size.height() > kMaxSourcePixels) return std::nullopt;
  // 4000 x 3000 becomes 512 x 384; smaller pictures are not enlarged.
  if (size.width() > kMaxSide || size.height() > kMaxSide)
    reader.setScaledSize(size.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio));
  const QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", kQuality)) return std::nullopt;
  return bytes;
}

QCoro::Task<std::optional<QByteArray>> PhotoCompressor::compressInBackground(QString path) {
  // The lambda owns the path, so it does not depend on the caller's string.
  const auto work = [path = std::move(path)] { return compress(path); };
  co_return co_await inBackground(work);
}

}  // namespace zemlora
