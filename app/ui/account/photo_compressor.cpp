#include "ui/account/photo_compressor.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QImage>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorosignal.h>

namespace zemlora {

std::optional<QByteArray> PhotoCompressor::compress(const QString& path) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (!size.isValid() || qint64(size.width()) * size.height() > kMaxSourcePixels) return std::nullopt;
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
  QFutureWatcher<std::optional<QByteArray>> watcher;
  watcher.setFuture(QtConcurrent::run([path = std::move(path)] { return compress(path); }));
  if (!watcher.isFinished()) co_await qCoro(&watcher, &QFutureWatcherBase::finished);
  co_return watcher.result();
}

}  // namespace zemlora
