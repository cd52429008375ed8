/*
 * Declares the interface for asking about several permissions in one call, with the answers keyed
 * by permission instead of by position in the request.
 */
#pragma once

#include <map>

#include <QList>

#include <qcoro/qcorotask.h>

#include "terrawick/plugins/plugin.h"

namespace terrawick::plugins {

enum class Permission { Notification, Storage, Photos };
enum class PermissionStatus { Denied, Granted, Restricted, Limited, PermanentlyDenied };

class Permissions : public Plugin {
public:
  static constexpr const char* kRegistrarName = "terrawick.permissions";
  const char* registrarName() const override { return kRegistrarName; }

  // A map holds one status per permission, so a repeated request cannot yield two answers.
  virtual QCoro::Task<std::map<Permission, PermissionStatus>> request(QList<Permission> permissions) = 0;
};

}  // namespace terrawick::plugins
