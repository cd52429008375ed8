#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zemlora {

// "Save File" / "Share File": asks for the PDF's name. Enter or the second button submits; a blank
// name, or one the file system could misread, keeps the dialog open with a red line saying why.
class ReportFileNameDialog : public QWidget {
  Q_OBJECT
public:
  explicit ReportFileNameDialog(bool share, QWidget* parent = nullptr);

  QLineEdit* field() const { return _field; }
  QWidget* problemLine() const { return _problemLine; }
  QLabel* problemLabel() const { return _problem; }
  QPushButton* cancelButton() const { return _cancel; }
  QPushButton* submitButton() const { return _submit; }
  void focusField();

signals:
  // The name, trimmed.
  void accepted(const QString& name);
  void cancelled();

private:
  void submit();

  QLineEdit* _field;
  QWidget* _problemLine;
  QLabel* _problem;
  QPushButton* _cancel;
  QPushButton* _submit;
};

}  // namespace zemlora
