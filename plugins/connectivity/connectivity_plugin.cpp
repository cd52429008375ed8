/*
 * Answers a connectivity check from the state of the local network interfaces, without contacting
 * any host. Active interfaces are mapped to kind names and collected without duplicates, in the
 * order Qt lists them.
 */
#include <QNetworkInterface>

#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/connectivity.h"

namespace {

// Reads the network interfaces directly: Qt's network-information backend needs NetworkManager,
// which a desktop may not run. "none" only when the interfaces say so; unknown is "other".
class InterfaceConnectivity final : public terrawick::plugins::Connectivity {
public:
  QCoro::Task<QStringList> check() override {
    const auto interfaces = QNetworkInterface::allInterfaces();
    if (interfaces.isEmpty()) co_return QStringList{QStringLiteral("other")};  // cannot tell
    QStringList kinds;
    for (const QNetworkInterface& nic : interfaces) {
      const auto flags = nic.flags();
      // Loopback is skipped because it is normally up even offline and would keep the list from
      // ever being empty. With a running Ethernet card, a Wi-Fi card that is down and loopback,
      // the answer is just "ethernet".
      if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
          flags.testFlag(QNetworkInterface::IsLoopBack))
        continue;
      const QString kind = kindOf(nic);
      if (!kinds.contains(kind)) kinds << kind;
    }
    // Interfaces were listed but none is in use, unlike the empty listing above, which proves
    // nothing.
    if (kinds.isEmpty()) kinds << QStringLiteral("none");
    co_return kinds;
  }

private:
  static QString kindOf(const QNetworkInterface& nic) {
    switch (nic.type()) {
      case QNetworkInterface::Ethernet: return QStringLiteral("ethernet");
      case QNetworkInterface::Wifi: return QStringLiteral("wifi");
      case QNetworkInterface::Phonet:
      case QNetworkInterface::Ieee802154:
      case QNetworkInterface::SixLoWPAN: return QStringLiteral("mobile");
      case QNetworkInterface::Ppp:
      case QNetworkInterface::Virtual: return QStringLiteral("vpn");
      // An active interface of an unlisted type still counts as a connection, so it cannot lead to
      // "none".
      default: return QStringLiteral("other");
    }
  }
};

}  // namespace

void ConnectivityPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(new InterfaceConnectivity()));
}
