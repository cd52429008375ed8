#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "ui/kit/popup_layer.h"
#include "ui/kit/popup_menu.h"


namespace zemlora {


// The location sheet's drop-down: a framed field that opens its list on a layer inside the window,
// right under itself. Items may carry the pin mark and a three-dot button whose menu offers Edit,
// Pin or Unpin, and Delete. Items are known by an id; the sheet maps ids to its records.
class CustomDropdown : public QWidget {
  Q_OBJECT
public:
  struct Item {
    QString id;
    QString label;
    bool pinned = false;
    bool canEdit = false;
  };
  using Action = std::function<void(const QString& id)>;

  explicit CustomDropdown(const QString& fieldLabel, QWidget* parent = nullptr);
  ~CustomDropdown() override;

  // The name assistive technology reads when no field label is drawn (the section title beside it).
  void setLabel(const QString& label);
  QString label() const { return _fieldLabel.isEmpty() ? _label : _fieldLabel; }

  void setItems(std::vector<Item> items, std::optional<QString> value);
  std::optional<QString> value() const { return _value; }
  QString shownText() const;
  bool isOpen() const { return _layer != nullptr; }

  void setOnChanged(Action action) { _onChanged = std::move(action); }
  // Without these the item menu offers only "Pin", which just closes the list.
  void setOnTogglePin(Action action) { _onTogglePin = std::move(action); }
  void setOnEdit(Action action) { _onEdit = std::move(action); }
  void setOnDelete(Action action) { _onDelete = std::move(action); }

  void open();
  void close();
  void toggle();
  // The item menu for `id`, opened at `pointer` (window coordinates). Needs the list open.
  void showItemMenu(const QString& id, QPoint pointer);
  PopupMenu* itemMenu() const { return _menu; }
  QWidget* listPanel() const { return _panel; }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void refreshField();
  void runMenuEntry(const QString& id, const QString& entry);
  // Up and Down in the open list step from item to item, past the three-dot buttons.
  void stepItem(QWidget* from, int by);

  QString _fieldLabel;
  QString _label;
  std::vector<Item> _items;
  std::optional<QString> _value;
  QList<QPointer<QWidget>> _tiles;  // the open list's items, in order
  Action _onChanged, _onTogglePin, _onEdit, _onDelete;
  QPointer<PopupLayer> _layer;
  QPointer<QWidget> _panel;
  QPointer<PopupMenu> _menu;
};

}  // namespace zemlora
