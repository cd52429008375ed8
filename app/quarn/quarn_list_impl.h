#pragma once

#include "quarn/key.h"
#include "quarn/value.h"

#include <QList>
#include <QString>

namespace zemlora::quarn {

class QuarnImpl;
class BoxImpl;

// A stored list of references to entries of another box, by key. Its members are looked up in
// that box, which must be open, the first time they are asked for, and then remembered.
class QuarnListImpl {
public:
  QuarnListImpl(QString boxName, QList<Key> keys, QuarnImpl* registry = nullptr)
      : _boxName(std::move(boxName)), _keys(std::move(keys)), _registry(registry) {}

  const QString& boxName() const { return _boxName; }
  const QList<Key>& keys() const { return _keys; }

  // The values of the listed keys that have an entry in the box, in list order.
  const ValueList& members() const;

  friend bool operator==(const QuarnListImpl& a, const QuarnListImpl& b) {
    return a._boxName == b._boxName && a._keys == b._keys;
  }

private:
  BoxImpl& resolvedBox() const;

  QString _boxName;
  QList<Key> _keys;
  QuarnImpl* _registry;
  mutable bool _membersResolved = false;
  mutable ValueList _members;
  mutable BoxImpl* _box = nullptr;
};

}  // namespace zemlora::quarn
