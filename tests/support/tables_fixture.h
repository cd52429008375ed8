#pragma once

#include <memory>
#include <string>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "core/location_units/global_area_unit_provider.h"
#include "platform/network_http_client.h"
#include "platform/preference_store.h"
#include "platform/settings.h"
#include "temp_home.h"

namespace zemlora::test {

// Small tables with every shape the rules care about: a state with two size tables (Bihar), one
// with none (West Bengal), an inactive state first in its country's list, an inactive country,
// a unit without any size, and units of equal size.
inline nlohmann::ordered_json smallTables(const char* version = "1") {
  std::string text = R"({
    "version": "VERSION",
    "base_unit": {"key": "sqft"},
    "countries": [
      {"key": "XX", "name": "Closed", "isActive": false,
       "states": [{"key": "x1", "name": "X1", "units": [{"key": "x", "name": "X", "fixedSqft": 5}]}]},
      {"key": "IN", "name": "India", "states": [
        {"key": "OLD", "name": "Old", "isActive": false, "units": [{"key": "o", "name": "O", "fixedSqft": 2}]},
        {"key": "BR", "name": "Bihar",
         "unit_sizes": [
           {"key": "patna", "label": "Patna", "units": {"bigha": 27225, "kattha": 1361.25, "dhur": 68.0625}},
           {"key": "chhapra", "label": "Chhapra", "units": {"bigha": 34848, "kattha": 1742.4, "dhur": 87.12}}],
         "units": [
           {"key": "bigha", "name": "Bigha", "fixedSqft": 27225},
           {"key": "kattha", "name": "Kattha", "fixedSqft": 1361.25},
           {"key": "dhur", "name": "Dhur", "fixedSqft": 68.0625},
           {"key": "decimal", "name": "Decimal", "fixedSqft": 435.6, "isActive": false}]},
        {"key": "WB", "name": "West Bengal",
         "units": [
           {"key": "katha", "name": "Katha", "fixedSqft": 720},
           {"key": "bigha", "name": "Bigha", "fixedSqft": 14400},
           {"key": "satak", "name": "Satak", "fixedSqft": 435.6},
           {"key": "decimal", "name": "Decimal", "fixedSqft": 435.6},
           {"key": "bare", "name": "Bare"}]},
        {"key": "UP", "name": "Uttar Pradesh",
         "unit_sizes": [{"key": "t", "label": "T", "units": {"tiny": 27.225}}],
         "units": [{"key": "tiny", "name": "Tiny"}, {"key": "plain", "name": "Plain"}]}]},
      {"key": "NP", "name": "Nepal", "states": [
        {"key": "hill", "name": "Hill", "units": [{"key": "ropani", "name": "Ropani", "fixedSqft": 5476}]}]}
    ],
    "measuring_units": [
      {"key": "ft", "name": "Feet", "to_feet": 1},
      {"key": "m", "name": "Meter", "to_feet": 3.28084},
      {"key": "gaj", "name": "Gaj", "to_feet": 3}
    ]})";
  text.replace(text.find("VERSION"), 7, version);
  return nlohmann::ordered_json::parse(text);
}

// A preference store, an HTTP client and settings whose configuration host is a temporary folder
// ("host/") and whose data folder ("data/") holds the shipped tables when a test puts them there.
class UnitsEnv {
public:
  UnitsEnv() {
    QDir(home.path()).mkpath(QStringLiteral("host"));
    QDir(home.path()).mkpath(QStringLiteral("data/config"));
    http.addLocalRoot(home.path());
    useLocalHost();
  }

  QString hostFile() const { return home.file(QStringLiteral("host/location_units.json")); }
  QString bundledFile() const { return home.file(QStringLiteral("data/config/location_units.json")); }

  static void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
  }
  void serve(const nlohmann::ordered_json& document) { write(hostFile(), QByteArray::fromStdString(document.dump())); }
  void serveText(const QByteArray& text) { write(hostFile(), text); }
  void stopServing() { QFile::remove(hostFile()); }
  void ship(const nlohmann::ordered_json& document) { write(bundledFile(), QByteArray::fromStdString(document.dump())); }

  void useLocalHost() {
    settings = platform::Settings::fromJson({{"configHost", home.file(QStringLiteral("host")).toStdString()}},
                                            home.file(QStringLiteral("data")));
  }
  void useHost(const QString& url) {
    settings = platform::Settings::fromJson({{"configHost", url.toStdString()}}, home.file(QStringLiteral("data")));
  }

  // A provider over these services, loaded ("a start of the program") with the clock at `now`.
  std::unique_ptr<GlobalAreaUnitProvider> start(qint64 now = 1'700'000'000'000) {
    auto provider = std::make_unique<GlobalAreaUnitProvider>(prefs, http, settings);
    provider->setClock([now] { return now; });
    runTask(provider->init());
    return provider;
  }

  TempHome home;
  platform::PreferenceStore prefs{home.file(QStringLiteral("prefs.json"))};
  platform::NetworkHttpClient http;
  platform::Settings settings;
};

// Records the preference keys written, in order.
class WriteLog {
public:
  explicit WriteLog(platform::PreferenceStore& prefs) {
    QObject::connect(&prefs, &platform::PreferenceStore::changed, &_context, [this](const QString& key) { keys << key; });
  }
  QStringList keys;

private:
  QObject _context;
};

}  // namespace zemlora::test
