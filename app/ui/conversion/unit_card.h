#pragma once

#include <QAbstractButton>

namespace zemlora {

// One converter card: a unit's name over its value. Highlighted (filled with the brand colour)
// while its unit is the input. Clicking it, or Enter/Space, makes it the input.
class UnitCard : public QAbstractButton {
  Q_OBJECT
public:
  explicit UnitCard(QWidget* parent = nullptr);
  void display(const QString& key, const QString& name, const QString& value, bool highlighted);
  QString key() const { return _key; }
  QString valueText() const { return _value; }
  bool isHighlighted() const { return _highlighted; }
  void setAspectRatio(double ratio);

  QSize sizeHint() const override;
  // The card's height for a column `width` wide.
  int heightFor(int width) const { return static_cast<int>(width / _ratio); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _key, _name, _value;
  bool _highlighted = false;
  double _ratio = 1.3;
};

}  // namespace zemlora
