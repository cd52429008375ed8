#include "quarn/quarn_impl.h"

#ifdef _WIN32
#include "quarn/win32_file_system.h"
#else
#include "quarn/posix_file_system.h"
#endif
#include "quarn/storage_backend_vm.h"

#include <QStandardPaths>

namespace zemlora::quarn {

QuarnImpl::QuarnImpl(std::shared_ptr<FileSystem> fileSystem)
#ifdef _WIN32
    : _fs(fileSystem ? std::move(fileSystem) : std::make_shared<Win32FileSystem>()) {
#else
    : _fs(fileSystem ? std::move(fileSystem) : std::make_shared<PosixFileSystem>()) {
#endif
  registerDefaultAdapters();
}

QuarnImpl::~QuarnImpl() {
  const auto boxes = _boxes;
  _boxes.clear();
  for (const auto& box : boxes) box->closeNow();
}

QCoro::Task<void> QuarnImpl::initInDocuments() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty()) throw QuarnError("The platform gives no documents folder.");
  init(documents);
  co_return;
}

void QuarnImpl::init(const QString& path) {
  _homePath = path;
  _manager = BackendManager::select(_fs);
}

QCoro::Task<std::shared_ptr<BoxImpl>> QuarnImpl::openBoxOfType(QString name, QString typeName, Value::Kind kind) {
  name = name.toLower();
  if (_boxes.contains(name)) co_return getBoxInternal(name, typeName);
  if (auto pending = _openingBoxes.value(name)) {
    co_await *pending;
    co_return getBoxInternal(name, typeName);
  }
  auto pending = makeCompletion();
  _openingBoxes.insert(name, pending);

  std::shared_ptr<BoxImpl> box;
  std::exception_ptr error;
  try {
    if (!_manager) _manager = BackendManager::select(_fs);
    auto opening = _manager->open(name, _homePath.value_or(QString()));
    auto backend = co_await std::move(opening);
    box = std::make_shared<BoxImpl>(this, name, typeName, kind, std::move(backend));
    co_await box->initialize();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    if (box) {
      [](std::shared_ptr<BoxImpl> b) -> QCoro::Task<void> {
        try {
          co_await b->close();
        } catch (...) {
        }
      }(box);
    }
    _openingBoxes.remove(name);
    pending->complete(error);
    std::rethrow_exception(error);
  }
  _boxes.insert(name, box);
  _openingBoxes.remove(name);
  pending->complete();
  co_return box;
}

std::shared_ptr<BoxImpl> QuarnImpl::getBoxInternal(const QString& name, const QString& typeName) const {
  const QString lower = name.toLower();
  auto box = _boxes.value(lower);
  if (!box) throw QuarnError("Box not found. Did you forget to call Quarn.openBox()?");
  if (box->valueTypeName() != typeName)
    throw QuarnError(QString("The box \"%1\" is already open and of type Box<%2>.").arg(lower, box->valueTypeName()));
  return box;
}

bool QuarnImpl::isBoxOpen(const QString& name) const { return _boxes.contains(name.toLower()); }

void QuarnImpl::unregisterBox(const QString& name) {
  const QString lower = name.toLower();
  _boxes.remove(lower);
  _openingBoxes.remove(lower);
}

std::shared_ptr<BoxImpl> QuarnImpl::getBoxWithoutCheckInternal(const QString& name) const {
  return _boxes.value(name.toLower());
}

}  // namespace zemlora::quarn
