#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace zemlora {

// A screen's bottom layer: its ground colour with the application's logo as a faint centred
// watermark; what is laid over it must be see-through to let it show.
class WatermarkArea : public QWidget {
public:
  // Without a ground colour, the window colour of the palette.
  WatermarkArea(const QString& logoPath, QColor ground = {}, QWidget* parent = nullptr);

  bool hasLogo() const { return !_logo.isNull(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap _logo;
  QColor _ground;
  QPixmap _scaled;
  int _scaledSide = -1;
};

}  // namespace zemlora
