#pragma once

#include <QFrame>
#include <QLabel>

class QVBoxLayout;

namespace zemlora {

// A framed card with its title above its content, the calculators' section look.
class SectionCard : public QFrame {
  Q_OBJECT
public:
  explicit SectionCard(const QString& title = {}, QWidget* parent = nullptr);

  void setTitle(const QString& title);
  QLabel* titleLabel() const { return _title; }
  QVBoxLayout* body() const { return _body; }

private:
  QLabel* _title;
  QVBoxLayout* _body;
};

}  // namespace zemlora
