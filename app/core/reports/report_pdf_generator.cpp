/*
 * Turns one picture into a complete single-page PDF held in memory. The pixels are run-length
 * coded in parallel bands, joined, packed with Flate and embedded as an image object; a short
 * content stream then places that image on the page. The reader undoes the two codings in the
 * reverse order, so the filter list names Flate first.
 */
#include "core/reports/report_pdf_generator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <libdeflate.h>

namespace zemlora {

namespace {

// The picture is packed twice: rows are run-length coded first (a blank row of a page shrinks to a
// hundredth, at memory speed), then Flate packs what is left. Both are lossless.
constexpr int kCompressionLevel = 3;
// Rows are coded in this many bands at once; the bands' codes simply follow each other.
constexpr int kBands = 4;
// The one header value that is neither a copy nor a repeat; it closes the data.
constexpr unsigned char kEndOfData = 128;

// PackBits, as the PDF's RunLengthDecode reads it: 0-127 copy the next n+1 bytes, 129-255 repeat the
// next byte 257-n times. Writes at most size + size / 128 + 1 bytes at `out`; returns the end.
unsigned char* runLengthCode(const unsigned char* row, size_t size, unsigned char* out) {
  size_t i = 0;
  while (i < size) {
    // Two equal bytes already make a repeat. A A A B C becomes 254 A (257 - 3), then 1 B C (copy
    // two bytes).
    size_t j = i + 1;
    while (j < size && j - i < 128 && row[j] == row[i]) ++j;
    if (j - i >= 2) {
      *out++ = static_cast<unsigned char>(257 - (j - i));
      *out++ = row[i];
      i = j;
      continue;
    }
    // The byte at i differs from the next one or is the last, so this loop takes at least one byte
    // and the header cannot fall below 0. It stops before a pair of equal bytes, leaving them to
    // the repeat branch on the next turn.
    const size_t start = i;
    while (i < size && i - start < 128 && !(i + 1 < size && row[i] == row[i + 1])) ++i;
    *out++ = static_cast<unsigned char>(i - start - 1);
    std::memcpy(out, row + start, i - start);
    out += i - start;
  }
  return out;
}

// Codes rows [from, to) of the picture.
std::vector<unsigned char> runLengthRows(const RgbPixels& pixels, int fromRow, int toRow) {
  const size_t width = static_cast<size_t>(pixels.width);
  const size_t rowBytes = width * 3;
  const size_t rowBound = rowBytes + rowBytes / 128 + 2;
  std::vector<unsigned char> out(rowBound * static_cast<size_t>(toRow - fromRow));
  unsigned char* to = out.data();
  std::vector<unsigned char> rgbRow(rowBytes);
  for (int y = fromRow; y < toRow; ++y) {
    const unsigned char* row = pixels.data + static_cast<size_t>(y) * static_cast<size_t>(pixels.bytesPerLine);
    if (pixels.layout == RgbPixels::Layout::Packed) {
      to = runLengthCode(row, rowBytes, to);
      continue;
    }
    // Most rows of a page are one colour: every word equals its neighbour.
    if (std::memcmp(row, row + 4, (width - 1) * 4) == 0) {
      std::uint32_t word;
      std::memcpy(&word, row, 4);
      const auto r = static_cast<unsigned char>(word >> 16), g = static_cast<unsigned char>(word >> 8),
                 b = static_cast<unsigned char>(word);
      // A grey pixel has three equal bytes, so the whole row is one repeated byte and needs no
      // unpacking. A row of 100 pixels is 300 bytes: repeats of 128, 128 and 44, with headers 129,
      // 129 and 213. A single byte left over is written as a copy with header 0, as a repeat needs
      // at least two.
      if (r == g && g == b) {
        for (size_t left = rowBytes; left > 0;) {
          const size_t run = std::min<size_t>(left, 128);
          *to++ = run >= 2 ? static_cast<unsigned char>(257 - run) : 0;
          *to++ = r;
          left -= run;
        }
        continue;
      }
    }
    // Other rows are unpacked to R, G, B first. Reading whole words and shifting gives the right
    // bytes whatever the machine's byte order.
    unsigned char* rgb = rgbRow.data();
    for (size_t x = 0; x < width; ++x) {
      std::uint32_t word;
      std::memcpy(&word, row + x * 4, 4);
      *rgb++ = static_cast<unsigned char>(word >> 16);
      *rgb++ = static_cast<unsigned char>(word >> 8);
      *rgb++ = static_cast<unsigned char>(word);
    }
    to = runLengthCode(rgbRow.data(), rowBytes, to);
  }
  out.resize(static_cast<size_t>(to - out.data()));
  return out;
}

std::vector<unsigned char> runLengthPicture(const RgbPixels& pixels) {
  // Never more bands than rows, so no band is empty. The borders come from integer division and
  // meet exactly: 10 rows in 4 bands split at 0, 2, 5, 7 and 10.
  const int bands = std::min(kBands, pixels.height);
  std::vector<std::vector<unsigned char>> coded(static_cast<size_t>(bands));
  // Each band fills its own slot of a vector sized beforehand and only reads the pixels, so the
  // threads need no lock.
  const auto band = [&](int i) {
    coded[static_cast<size_t>(i)] =
        runLengthRows(pixels, pixels.height * i / bands, pixels.height * (i + 1) / bands);
  };
  std::vector<std::thread> helpers;
  for (int i = 1; i < bands; ++i) helpers.emplace_back(band, i);
  // The calling thread codes the first band itself; all helpers must be joined before their
  // results are read.
  band(0);
  for (std::thread& helper : helpers) helper.join();
  std::vector<unsigned char> out = std::move(coded[0]);
  for (size_t i = 1; i < coded.size(); ++i) out.insert(out.end(), coded[i].begin(), coded[i].end());
  // Added once after the last band: a marker between bands would make the reader stop there.
  out.push_back(kEndOfData);
  return out;
}

// Uses the zlib wrapping, which FlateDecode expects. An empty result means that no compressor
// could be had or the packing failed, and generateFromImage passes it on as its own failure.
QByteArray deflate(const std::vector<unsigned char>& input) {
  std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
      libdeflate_alloc_compressor(kCompressionLevel), &libdeflate_free_compressor);
  if (!compressor) return {};
  QByteArray out(static_cast<qsizetype>(libdeflate_zlib_compress_bound(compressor.get(), input.size())),
                 Qt::Uninitialized);
  const size_t written =
      libdeflate_zlib_compress(compressor.get(), input.data(), input.size(), out.data(), static_cast<size_t>(out.size()));
  if (written == 0) return {};
  out.truncate(static_cast<qsizetype>(written));
  return out;
}

// PDF numbers have no exponent form, hence the fixed notation. 595.28 becomes "595.2800" and then
// "595.28"; 400 loses its zeros and then the bare dot.
QByteArray number(double value) {
  QByteArray text = QByteArray::number(value, 'f', 4);
  while (text.endsWith('0')) text.chop(1);
  if (text.endsWith('.')) text.chop(1);
  return text;
}

}  // namespace

QByteArray ReportPdfGenerator::generateFromImage(const RgbPixels& pixels, PdfPlacement placement) {
  if (!pixels.data || pixels.width <= 0 || pixels.height <= 0 || pixels.bytesPerLine < pixels.minimumBytesPerLine())
    return {};
  const double spaceWidth = kA4Width - 2 * placement.margin;
  const double spaceHeight = kA4Height - 2 * placement.margin;
  // A margin of 300 leaves 595.28 - 600 points of width, so there is nowhere to draw.
  if (spaceWidth <= 0 || spaceHeight <= 0) return {};
  const QByteArray stream = deflate(runLengthPicture(pixels));
  if (stream.isEmpty()) return {};

  double drawnWidth = spaceWidth, drawnHeight = spaceHeight;
  if (placement.keepProportions) {
    // The tighter direction decides. A square of 1000 pixels without margin gets the scale
    // 0.59528, is drawn 595.28 points wide and high, and starts 123.305 points above the bottom
    // edge.
    const double scale = std::min(spaceWidth / pixels.width, spaceHeight / pixels.height);
    drawnWidth = pixels.width * scale;
    drawnHeight = pixels.height * scale;
  }
  const QByteArray content = "q " + number(drawnWidth) + " 0 0 " + number(drawnHeight) + ' ' +
                             number((kA4Width - drawnWidth) / 2) + ' ' + number((kA4Height - drawnHeight) / 2) +
                             " cm /Im0 Do Q\n";

  QByteArray pdf;
  pdf.reserve(stream.size() + 1024);
  std::vector<qsizetype> offsets;
  // Numbers objects by the order of the calls and notes where each begins. The references in the
  // bodies, such as "4 0 R" for the image, are written by hand, so a reordered or inserted object
  // means changing them and the trailer.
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
         QByteArray::number(pixels.height) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter [/FlateDecode /RunLengthDecode] /Length " +
         QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream");
  object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream");
  object("<< /Producer (Zemlora) >>");

  const qsizetype xref = pdf.size();
  // The extra entry is the free object 0 that heads the table. Every entry must be exactly 20
  // bytes, which the zero-padded offset and the blank before the line break ensure.
  pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const qsizetype offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace zemlora
