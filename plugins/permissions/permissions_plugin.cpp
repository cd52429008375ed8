/*
 * Answers permission requests on the desktop at once, without asking the user, and publishes that
 * as the permissions plugin.
 */
#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/permissions.h"

namespace {

using terrawick::plugins::Permission;
using terrawick::plugins::PermissionStatus;

// A desktop has no run-time permission prompts: notifications and files are always allowed.
class DesktopPermissions final : public terrawick::plugins::Permissions {
public:
  QCoro::Task<std::map<Permission, PermissionStatus>> request(QList<Permission> permissions) override {
    std::map<Permission, PermissionStatus> answer;
    // Assigning by key folds duplicates: Storage asked twice gives one Granted entry, and an empty
    // request gives an empty map.
    for (Permission p : permissions) answer[p] = PermissionStatus::Granted;
    co_return answer;
  }
};

}  // namespace

void PermissionsPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(new DesktopPermissions()));
}
