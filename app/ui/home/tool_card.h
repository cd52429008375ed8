#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace zemlora {

// One square card of the home screen's grids: an icon over a label of at most two lines.
// Tool cards lift on pointer hover when the window is wide; the calculator toggle card shows its
// flag (brand fill, white icon and label) instead; resource cards only change the cursor.
class ToolCard : public QWidget {
  Q_OBJECT
public:
  enum class Kind { Tool, Resource, Toggle };

  ToolCard(const QString& iconName, const QString& label, Kind kind, QWidget* parent = nullptr);

  void setLabel(const QString& label);
  QString label() const { return _label; }
  Kind kind() const { return _kind; }
  // Icon and label sizes and the hover reaction follow the window's width.
  void setWindowWidth(int width);
  // The toggle card's state; animates over 250 ms.
  void setActive(bool active);
  bool isActive() const { return _active; }
  bool isHovered() const { return _hovered; }

signals:
  void clicked();

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void setHovered(bool hovered);

  QString _iconName;
  QString _label;
  Kind _kind;
  int _windowWidth = 1280;
  bool _hovered = false;
  bool _active = false;
  bool _pressed = false;
  QVariantAnimation _hover;   // 0 → 1 while the pointer is over the card
  QVariantAnimation _toggle;  // 0 → 1 while the toggle is on
};

}  // namespace zemlora
