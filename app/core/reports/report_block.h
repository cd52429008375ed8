#pragma once

#include <utility>
#include <vector>

#include <QString>

namespace zemlora {

// One piece of a report page's column, top to bottom: empty space, a divider or a paragraph. Sizes
// are logical pixels of the 794 × 1123 page.
struct ReportBlock {
  enum class Kind { Space, Divider, Text };

  Kind kind = Kind::Text;
  // The height of a space, or the text size of a paragraph.
  double size = 14;
  QString text;
  // Bold stretches of the text as (start, length).
  std::vector<std::pair<qsizetype, qsizetype>> bold;

  static ReportBlock space(double height) { return {Kind::Space, height, {}, {}}; }
  static ReportBlock divider() { return {Kind::Divider, 0, {}, {}}; }
  static ReportBlock plain(QString text, double size = 14) { return {Kind::Text, size, std::move(text), {}}; }
  static ReportBlock heading(QString text, double size) {
    const qsizetype length = text.size();
    return {Kind::Text, size, std::move(text), {{0, length}}};
  }

  bool operator==(const ReportBlock&) const = default;
};

}  // namespace zemlora
