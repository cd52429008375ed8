#pragma once

#include <QScrollArea>
#include <QStringList>

class QAbstractButton;
class QVBoxLayout;

namespace zemlora {

// What a new chat shows before its first question: the assistant's mark, name and invitation, and
// one card per trending question; a card asks its question.
class AminIntroPanel : public QScrollArea {
  Q_OBJECT
public:
  static constexpr const char* kSubtitle = "Zameen se jude sawal yahin poochhiye";

  explicit AminIntroPanel(QWidget* parent = nullptr);

  void setQuestions(const QStringList& questions);
  QStringList questions() const { return _questions; }
  QList<QAbstractButton*> questionCards() const;

signals:
  void questionTapped(const QString& question);

private:
  QStringList _questions;
  QVBoxLayout* _cards;
};

}  // namespace zemlora
