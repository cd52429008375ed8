#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace zemlora::test {

// Runs one of poppler's command-line tools (pdfinfo, pdfimages, pdftoppm) and returns what it printed;
// empty with `ok` false when it is missing or fails.
// Anything it says on standard error (a damaged file) goes to `complaints`.
inline QByteArray runPdfTool(const QString& tool, const QStringList& arguments, bool* ok = nullptr,
                             QByteArray* complaints = nullptr) {
  const QString program = QStandardPaths::findExecutable(tool);
  if (ok) *ok = false;
  if (program.isEmpty()) return {};
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return {};
  if (ok) *ok = true;
  if (complaints) *complaints = process.readAllStandardError();
  return process.readAllStandardOutput();
}

// A binary PPM (P6) as written by pdfimages and pdftoppm: width, height and packed RGB bytes.
struct Ppm {
  int width = 0;
  int height = 0;
  QByteArray rgb;
};

inline Ppm readPpm(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  // Header: "P6", width, height, maximum, each after white space, then one white-space byte.
  QList<QByteArray> fields;
  qsizetype at = 0;
  while (fields.size() < 4 && at < bytes.size()) {
    while (at < bytes.size() && QChar::isSpace(bytes[at])) ++at;
    const qsizetype start = at;
    while (at < bytes.size() && !QChar::isSpace(bytes[at])) ++at;
    fields.append(bytes.mid(start, at - start));
  }
  if (fields.size() != 4 || fields[0] != "P6" || fields[3] != "255") return {};
  Ppm ppm{fields[1].toInt(), fields[2].toInt(), bytes.mid(at + 1)};
  if (ppm.rgb.size() != qsizetype(ppm.width) * ppm.height * 3) return {};
  return ppm;
}

}  // namespace zemlora::test
