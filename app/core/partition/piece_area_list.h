#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace zemlora {

class LocalUnitConverter;

// The partition editor's list of piece areas: one entry per piece, lettered A, B, C … (past Z the
// characters that follow in the code table, so the 27th piece is "["), coloured by the piece
// palette, in square feet and in every area unit the user chose.
class PieceAreaList {
public:
  // An area at or below this (square feet) is no piece worth listing; it keeps its letter.
  static constexpr double kShownAbove = 0.01;
  static constexpr int kPaletteSize = 8;

  struct Entry {
    QChar letter;
    int paletteIndex = 0;  // index mod 8 into the piece palette
    bool shown = false;
    QString text;           // "Plot A : 1234.50 sq.ft"
    QStringList unitTexts;  // "0.045 Bigha", one per chosen unit, then the split line when on
  };

  PieceAreaList() = delete;

  static QChar letter(int index);
  // `converter` may be null (no unit chosen yet); then only square feet are given.
  static QList<Entry> build(const QList<double>& areas, const LocalUnitConverter* converter);
};

}  // namespace zemlora
