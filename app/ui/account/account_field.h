#pragma once

#include <optional>

#include <QLineEdit>
#include <QWidget>

class QLabel;

namespace zemlora {

// One entry of the account screens: its label, a light grey rounded field that takes the brand
// colour when focused (red while marked wrong), and the red error line under it.
class AccountField : public QWidget {
  Q_OBJECT
public:
  AccountField(const QString& label, int maxLength, QWidget* parent = nullptr);

  QLineEdit* edit() const { return _edit; }
  QString text() const { return _edit->text(); }
  void setError(const std::optional<QString>& error);
  std::optional<QString> error() const { return _error; }
  QLabel* errorLabel() const { return _errorText; }
  // A red border, as the password field shows after a wrong password.
  void setMarkedWrong(bool wrong);

private:
  void restyle();

  QLineEdit* _edit;
  QWidget* _errorLine;
  QLabel* _errorText;
  std::optional<QString> _error;
  bool _wrong = false;
};

}  // namespace zemlora
