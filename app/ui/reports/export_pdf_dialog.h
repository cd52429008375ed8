#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zemlora {

// Asks for the PDF's file name (prefilled "Land_Report"). "Next" or Enter hands the name on exactly as
// typed; a name the file system could misread is refused here with a line saying why.
class ExportPdfDialog : public QWidget {
  Q_OBJECT
public:
  explicit ExportPdfDialog(QWidget* parent = nullptr);

  QLineEdit* fileNameField() const { return _field; }
  QLabel* problemLabel() const { return _problem; }
  QPushButton* nextButton() const { return _next; }
  void focusField();

signals:
  void accepted(const QString& fileName);

private:
  void next();

  QLineEdit* _field;
  QLabel* _problem;
  QPushButton* _next;
};

}  // namespace zemlora
