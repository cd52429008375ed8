/*
 * Looks up the box by name on first use, then collects the values of the listed keys present in
 * it. The result is kept, so keys added to the box later do not appear.
 */
#include "quarn/quarn_list_impl.h"

#include "quarn/box_impl.h"
#include "quarn/quarn_error.h"
#include "quarn/quarn_impl.h"

namespace zemlora::quarn {

BoxImpl& QuarnListImpl::resolvedBox() const {
  if (!_box) {
    std::shared_ptr<BoxImpl> box = _registry ? _registry->getBoxWithoutCheckInternal(_boxName) : nullptr;
    if (!box) throw QuarnError(QString("To use this list, you have to open the box \"%1\" first.").arg(_boxName));
    _box = box.get();
  }
  return *_box;
}

const ValueList& QuarnListImpl::members() const {
  if (!_membersResolved) {
    BoxImpl& box = resolvedBox();
    ValueList members;
    for (const auto& k : _keys) {
      box.checkOpen();
      if (box.containsKey(k)) members.push_back(box.get(k));
    }
    // Stored only after the whole loop, so a throw midway caches nothing and the next call starts
    // over.
    _members = std::move(members);
    _membersResolved = true;
  }
  return _members;
}

}  // namespace zemlora::quarn
