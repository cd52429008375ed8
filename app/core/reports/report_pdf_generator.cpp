#include "core/reports/report_pdf_generator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <libdeflate.h>

namespace zemlora {

namespace {

// Level 6 packs a text page to about a hundredth of its pixels; higher levels cost far more time for
// little gain.
constexpr int kCompressionLevel = 6;

QByteArray number(double value) {
  QByteArray text = QByteArray::number(value, 'f', 4);
  while (text.endsWith('0')) text.chop(1);
  if (text.endsWith('.')) text.chop(1);
  return text;
}

QByteArray deflateRows(const RgbPixels& pixels) {
  const size_t rowBytes = static_cast<size_t>(pixels.width) * 3;
  const size_t total = rowBytes * static_cast<size_t>(pixels.height);
  // The compressor wants one run of bytes; rows of a picture are usually padded.
  std::vector<unsigned char> packed;
  const unsigned char* input = pixels.data;
  if (pixels.layout == RgbPixels::Layout::Word32) {
    packed.resize(total);
    unsigned char* out = packed.data();
    for (int y = 0; y < pixels.height; ++y) {
      const auto* row = pixels.data + static_cast<size_t>(y) * static_cast<size_t>(pixels.bytesPerLine);
      for (int x = 0; x < pixels.width; ++x) {
        std::uint32_t word;
        std::memcpy(&word, row + static_cast<size_t>(x) * 4, 4);
        *out++ = static_cast<unsigned char>(word >> 16);
        *out++ = static_cast<unsigned char>(word >> 8);
        *out++ = static_cast<unsigned char>(word);
      }
    }
    input = packed.data();
  } else if (static_cast<size_t>(pixels.bytesPerLine) != rowBytes) {
    packed.resize(total);
    for (int y = 0; y < pixels.height; ++y)
      std::copy_n(pixels.data + static_cast<size_t>(y) * static_cast<size_t>(pixels.bytesPerLine), rowBytes,
                  packed.data() + static_cast<size_t>(y) * rowBytes);
    input = packed.data();
  }
  std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
      libdeflate_alloc_compressor(kCompressionLevel), &libdeflate_free_compressor);
  if (!compressor) return {};
  QByteArray out(static_cast<qsizetype>(libdeflate_zlib_compress_bound(compressor.get(), total)), Qt::Uninitialized);
  const size_t written = libdeflate_zlib_compress(compressor.get(), input, total, out.data(), static_cast<size_t>(out.size()));
  if (written == 0) return {};
  out.truncate(static_cast<qsizetype>(written));
  return out;
}

}  // namespace

QByteArray ReportPdfGenerator::generateFromImage(const RgbPixels& pixels) {
  if (!pixels.data || pixels.width <= 0 || pixels.height <= 0 || pixels.bytesPerLine < pixels.minimumBytesPerLine())
    return {};
  const QByteArray stream = deflateRows(pixels);
  if (stream.isEmpty()) return {};

  const double scale = std::min(kA4Width / pixels.width, kA4Height / pixels.height);
  const double drawnWidth = pixels.width * scale;
  const double drawnHeight = pixels.height * scale;
  const QByteArray content = "q " + number(drawnWidth) + " 0 0 " + number(drawnHeight) + ' ' +
                             number((kA4Width - drawnWidth) / 2) + ' ' + number((kA4Height - drawnHeight) / 2) +
                             " cm /Im0 Do Q\n";

  QByteArray pdf;
  pdf.reserve(stream.size() + 1024);
  std::vector<qsizetype> offsets;
  const auto object = [&](const QByteArray& body) {
    offsets.push_back(pdf.size());
    pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  // A binary comment line tells transfer tools the file is not text.
  pdf += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + number(kA4Width) + ' ' + number(kA4Height) +
         "] /Resources << /XObject << /Im0 4 0 R >> >> /Contents 5 0 R >>");
  object("<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(pixels.width) + " /Height " +
         QByteArray::number(pixels.height) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Length " +
         QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream");
  object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream");
  object("<< /Producer (Zemlora) >>");

  const qsizetype xref = pdf.size();
  pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const qsizetype offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace zemlora
