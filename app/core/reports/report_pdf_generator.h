#pragma once

#include <QByteArray>

namespace zemlora {

// Opaque 8-bit RGB pixels, top row first; a row is `bytesPerLine` long. Packed: three bytes R, G, B
// per pixel; otherwise one native 32-bit word 0xffRRGGBB per pixel (as QImage::Format_RGB32 holds them).
struct RgbPixels {
  enum class Layout { Packed, Word32 };

  const unsigned char* data = nullptr;
  int width = 0;
  int height = 0;
  qsizetype bytesPerLine = 0;
  Layout layout = Layout::Packed;

  qsizetype minimumBytesPerLine() const { return qsizetype(width) * (layout == Layout::Packed ? 3 : 4); }
};

// Where the picture goes on the page: inside `margin` points on every side, either scaled to fit with
// its proportions kept and centred (the simple report) or stretched over the whole space (the advance
// report, whose page picture is nearly A4-shaped anyway).
struct PdfPlacement {
  double margin = 0;
  bool keepProportions = true;
};

// A one-page PDF whose only content is a picture: the page is exactly A4 (595.28 × 841.89 points,
// no margins), the picture is centred and scaled to fit with its proportions kept, and its pixels are
// stored losslessly: run-length coded rows (blank page rows shrink at once), packed with Flate.
class ReportPdfGenerator {
public:
  static constexpr double kA4Width = 595.28;
  static constexpr double kA4Height = 841.89;

  // Empty for an empty picture.
  static QByteArray generateFromImage(const RgbPixels& pixels, PdfPlacement placement = {});
};

}  // namespace zemlora
