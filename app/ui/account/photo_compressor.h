#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

namespace zemlora {

// Makes a profile photo small enough to send: the chosen picture read off the UI thread, scaled to
// at most kMaxSide pixels a side and stored as JPEG. None when the file is no readable picture.
class PhotoCompressor {
public:
  static constexpr int kMaxSide = 512;
  static constexpr int kQuality = 80;
  // Pictures that claim more pixels than this are not decoded at all.
  static constexpr qint64 kMaxSourcePixels = 40'000'000;

  static std::optional<QByteArray> compress(const QString& path);
  static QCoro::Task<std::optional<QByteArray>> compressInBackground(QString path);
};

}  // namespace zemlora
