#include "ui/kit/theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyleFactory>

namespace zemlora::Theme {

void apply(QApplication& application) {
  application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  // A light scheme generated from the standard green seed.
  QPalette palette;
  const QColor surface(0xF7, 0xFB, 0xF2);
  const QColor onSurface(0x19, 0x1D, 0x17);
  const QColor primary(0x2E, 0x6A, 0x2F);
  palette.setColor(QPalette::Window, surface);
  palette.setColor(QPalette::WindowText, onSurface);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, QColor(0xEC, 0xF0, 0xE7));
  palette.setColor(QPalette::Text, onSurface);
  palette.setColor(QPalette::Button, QColor(0xEC, 0xF0, 0xE7));
  palette.setColor(QPalette::ButtonText, onSurface);
  palette.setColor(QPalette::Highlight, primary);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::ToolTipBase, onSurface);
  palette.setColor(QPalette::ToolTipText, surface);
  palette.setColor(QPalette::PlaceholderText, QColor(0x72, 0x79, 0x6F));
  palette.setColor(QPalette::Link, primary);
  application.setPalette(palette);

  QFont font(QStringLiteral("Noto Sans"));
  font.setPointSizeF(10.5);
  // Hindi and emoji come from the fallback families when Noto Sans lacks a glyph.
  QFont::insertSubstitutions(QStringLiteral("Noto Sans"),
                             {QStringLiteral("Noto Sans Devanagari"), QStringLiteral("Noto Color Emoji")});
  application.setFont(font);
}

QFont iconFont(int pixelSize) {
  QFont font(QStringLiteral("Material Icons"));
  font.setPixelSize(pixelSize);
  return font;
}

QIcon icon(const QString& name, const QColor& color, int size) {
  QIcon result;
  for (const qreal ratio : {1.0, 2.0}) {
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(iconFont(size));
    painter.setPen(color);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, name);
    painter.end();
    result.addPixmap(pixmap);
  }
  return result;
}

QPixmap logoBadge(const QString& logoPath, int size) {
  const qreal ratio = 2.0;
  QPixmap badge(QSize(size, size) * ratio);
  badge.setDevicePixelRatio(ratio);
  badge.fill(Qt::transparent);
  QPainter painter(&badge);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(0, 0, size, size));
  const QPixmap logo(logoPath);
  if (!logo.isNull()) {
    const int inner = qRound(size * 0.72);
    const QPixmap scaled = logo.scaled(QSize(inner, inner) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QSizeF drawn = QSizeF(scaled.size()) / ratio;
    painter.drawPixmap(QRectF((size - drawn.width()) / 2, (size - drawn.height()) / 2, drawn.width(), drawn.height()),
                       scaled, QRectF(scaled.rect()));
  }
  painter.end();
  return badge;
}

}  // namespace zemlora::Theme
