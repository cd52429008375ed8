#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QString>

namespace zemlora {

class GlobalAreaUnitProvider;

// One of the location sheet's editors of the user's own units: a name, a count and a base unit
// ("one new unit = count base units"). In create mode it makes a unit; in edit mode (while
// `editingKey` is set) it changes that one. Input that cannot make a unit is refused silently:
// nothing changes and no message is shown.
class CustomUnitEditor : public QObject {
  Q_OBJECT
public:
  struct Texts {
    QString createSection, editSection, createHeading, editHeading, nameHint, createButton;
  };
  struct BaseOption {
    QString key;
    QString name;
  };

  QString name() const { return _name; }
  QString value() const { return _value; }
  std::optional<QString> editingKey() const { return _editingKey; }
  bool isEditing() const { return _editingKey.has_value(); }
  // The chosen base unit, while the provider still offers it.
  std::optional<BaseOption> baseUnit() const;
  virtual std::vector<BaseOption> baseOptions() const = 0;

  QString sectionTitle() const { return isEditing() ? texts().editSection : texts().createSection; }
  QString heading() const { return isEditing() ? texts().editHeading : texts().createHeading; }
  QString nameHint() const { return isEditing() ? QString() : texts().nameHint; }
  virtual const Texts& texts() const = 0;

  // What the user typed; no signal, the field already shows it.
  void setName(const QString& name) { _name = name; }
  void setValue(const QString& value) { _value = value; }
  void chooseBase(const QString& key);

  // "Create …" in create mode, "Save" in edit mode. False when the input was refused.
  bool submit();
  // Leaves edit mode with empty fields.
  void cancel();
  // Empties the fields and the base unit; the mode stays.
  void clearFields();
  // Fills the editor from one of the user's units; false (and nothing changes) for another unit.
  virtual bool beginEdit(const QString& key) = 0;

signals:
  void changed();
  // Edit mode was entered: the view brings the editor into sight.
  void editStarted();

protected:
  explicit CustomUnitEditor(GlobalAreaUnitProvider& provider, QObject* parent = nullptr);
  virtual bool create(const QString& baseKey, const QString& name, double count) = 0;
  virtual bool update(const QString& baseKey, const QString& key, const QString& name, double count) = 0;
  void enterEdit(const QString& key, const QString& name, const QString& baseKey, double count);
  // The first of `ratios` (unit size ÷ candidate size, one per base option) that is a whole
  // number, else the first; -1 when there are none.
  static int firstWhole(const std::vector<double>& ratios);
  // The count written for the field: a ratio within rounding of a whole number is that number.
  static QString countText(double ratio);

  GlobalAreaUnitProvider& _provider;

private:
  QString _name;
  QString _value;
  std::optional<QString> _baseKey;
  std::optional<QString> _editingKey;
};

}  // namespace zemlora
