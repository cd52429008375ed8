#pragma once

#include "quarn/backend_manager.h"
#include "quarn/box_impl.h"
#include "quarn/completion.h"
#include "quarn/file_system.h"
#include "quarn/quarn_error.h"
#include "quarn/type_registry_impl.h"
#include "quarn/value_map.h"

#include <qcoro/qcorotask.h>

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace zemlora::quarn {

// Names the value type of a box, as in Box<Map>.
template <typename E>
struct BoxValueType;
template <>
struct BoxValueType<Value> {
  static constexpr Value::Kind kind = Value::Kind::Null;
  static QString name() { return "dynamic"; }
};
template <>
struct BoxValueType<ValueMap> {
  static constexpr Value::Kind kind = Value::Kind::Map;
  static QString name() { return "Map"; }
};
template <>
struct BoxValueType<ValueList> {
  static constexpr Value::Kind kind = Value::Kind::List;
  static QString name() { return "List"; }
};
template <>
struct BoxValueType<QString> {
  static constexpr Value::Kind kind = Value::Kind::String;
  static QString name() { return "String"; }
};

// The store's registry: knows the home folder, opens boxes by name and hands out open boxes.
// One instance per program, owned by the application; destroying it lets queued writes reach
// their files and releases every box's lock.
class QuarnImpl : public TypeRegistryImpl {
public:
  explicit QuarnImpl(std::shared_ptr<FileSystem> fileSystem = nullptr);
  ~QuarnImpl() override;
  QuarnImpl(const QuarnImpl&) = delete;
  QuarnImpl& operator=(const QuarnImpl&) = delete;

  // Makes the user's documents folder the home folder; fails when the platform knows none.
  QCoro::Task<void> initInDocuments();
  void init(const QString& path);
  std::optional<QString> homePath() const { return _homePath; }

  // Box names are lower-cased first. A box stays open until closed or until the registry goes.
  template <typename E = Value>
  QCoro::Task<std::shared_ptr<BoxImpl>> openBox(QString name) {
    return openBoxOfType(std::move(name), BoxValueType<E>::name(), BoxValueType<E>::kind);
  }
  template <typename E = Value>
  std::shared_ptr<BoxImpl> box(const QString& name) const {
    return getBoxInternal(name, BoxValueType<E>::name());
  }

  bool isBoxOpen(const QString& name) const;
  void unregisterBox(const QString& name);
  std::shared_ptr<BoxImpl> getBoxWithoutCheckInternal(const QString& name) const;

  QuarnImpl* quarn() override { return this; }
  FileSystem& fileSystem() { return *_fs; }

private:
  QCoro::Task<std::shared_ptr<BoxImpl>> openBoxOfType(QString name, QString typeName, Value::Kind kind);
  std::shared_ptr<BoxImpl> getBoxInternal(const QString& name, const QString& typeName) const;

  std::shared_ptr<FileSystem> _fs;
  QHash<QString, std::shared_ptr<BoxImpl>> _boxes;
  QHash<QString, CompletionPtr> _openingBoxes;
  std::unique_ptr<BackendManager> _manager;
  std::optional<QString> _homePath;
};

}  // namespace zemlora::quarn
