#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "core/map/saved_map_project.h"

namespace zemlora {

// The stored list "saved_map_projects": one JSON text per layer in the order of first writing (a
// replaced layer keeps its place). A layer is named by (root id, layer name), a project by its root
// id. Every change works on the list as read and leaves texts it cannot read where they are, so a
// damaged entry never takes the others with it.
class SavedMapProjectList {
public:
  static constexpr const char* kPreferenceKey = "saved_map_projects";

  explicit SavedMapProjectList(QStringList texts = {}, qint64 nowMs = 0);

  const QStringList& texts() const { return _texts; }
  // The readable layers, in stored order.
  QList<SavedMapProject> records() const;

  // "Map_" followed by the first n = 1, 2, … that names no stored layer.
  QString defaultProjectName() const;

  // Saves a layer under `name`. It replaces a layer of that name only within the open project
  // (`openRootId`); a name that only another project uses makes a layer of its own, so a save never
  // overwrites another project's layer. Without an open project the layer starts a new project with
  // a new root id. The record's name, root id, time and pin are set here (a replaced layer keeps its pin).
  struct SaveResult {
    QString rootId;
    bool replaced = false;  // "Project Updated"; otherwise "New Project Saved"
  };
  SaveResult saveWithName(SavedMapProject record, const QString& name, const std::optional<QString>& openRootId);

  // Writes `layer` over the stored layer (its root id, `oldName` or its own name), keeping that
  // layer's pin; appended when there is none. The autosave's write.
  void overwrite(SavedMapProject layer, const std::optional<QString>& oldName = std::nullopt);

  // Renames a layer (time stamped now). Refused for a blank name, an unchanged one, or a name another
  // layer of the same project has (the two could no longer be told apart).
  bool rename(const QString& rootId, const QString& oldName, const QString& newName);
  bool togglePin(const QString& rootId, const QString& name);

  // Remove a whole project, or one layer. They give back the plan copies that no remaining layer
  // uses, for removal with them: only files directly in `planFolder` with the names the import gives
  // its copies ("map_<time>.<extension>", "img_<time>.png"), so a stored path can never name another
  // file for deletion.
  QStringList deleteProject(const QString& rootId, const QString& planFolder);
  QStringList deleteLayer(const QString& rootId, const QString& name, const QString& planFolder);

  // The start page: pinned layers first, then newer first; grouped by root id in the order of each
  // group's first member; within a group the oldest layer first (it stands for the project), then the
  // others pinned first and newest first. The layer sheet lists a group in the same order.
  static QList<QList<SavedMapProject>> startPageGroups(const QList<SavedMapProject>& records);
  // "Last edited" time: day/month/year • hour:minute in local time (5/3/2025 • 9:07).
  static QString timeText(qint64 ms);

private:
  qsizetype find(const QString& rootId, const QString& name) const;
  std::optional<SavedMapProject> read(qsizetype i) const;
  QStringList remove(const std::function<bool(const SavedMapProject&)>& matches, const QString& planFolder);

  QStringList _texts;
  qint64 _now = 0;
};

}  // namespace zemlora
