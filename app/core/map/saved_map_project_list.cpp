/*
 * Edits a list of JSON texts without holding parsed records: each lookup parses entries as it
 * goes, and each change rewrites, appends or drops whole texts. Saving, renaming and pinning go
 * through find(), whose index is valid only until the list next changes. Both deletions share
 * remove(), which also works out which plan copies are left without a user. Nothing here writes
 * preferences or deletes files; the caller does that with texts() and the returned paths.
 */
#include "core/map/saved_map_project_list.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace zemlora {

SavedMapProjectList::SavedMapProjectList(QStringList texts, qint64 nowMs) : _texts(std::move(texts)), _now(nowMs) {}

// The time given at construction stands in for a stored time that is missing.
std::optional<SavedMapProject> SavedMapProjectList::read(qsizetype i) const {
  return SavedMapProject::fromText(_texts[i], _now);
}

QList<SavedMapProject> SavedMapProjectList::records() const {
  QList<SavedMapProject> out;
  for (qsizetype i = 0; i < _texts.size(); ++i)
    if (std::optional<SavedMapProject> record = read(i)) out.append(std::move(*record));
  return out;
}

// Unreadable entries are skipped, so an index found here can be read again without checking the
// optional. With duplicates the first one wins; -1 means none.
qsizetype SavedMapProjectList::find(const QString& rootId, const QString& name) const {
  for (qsizetype i = 0; i < _texts.size(); ++i) {
    const std::optional<SavedMapProject> record = read(i);
    if (record && record->rootId == rootId && record->projectName == name) return i;
  }
  return -1;
}

QString SavedMapProjectList::defaultProjectName() const {
  QSet<QString> names;
  for (const SavedMapProject& record : records()) names.insert(record.projectName);
  // Names of all projects count, and gaps are filled: with Map_1 and Map_3 stored, the result is
  // Map_2.
  for (int n = 1;; ++n) {
    const QString name = QStringLiteral("Map_%1").arg(n);
    if (!names.contains(name)) return name;
  }
}

SavedMapProjectList::SaveResult SavedMapProjectList::saveWithName(SavedMapProject record, const QString& name,
                                                                  const std::optional<QString>& openRootId) {
  QString rootId;
  if (openRootId && !openRootId->isEmpty()) {
    rootId = *openRootId;
  } else {
    // A new project's id is the time of its first save, made unique against the stored ones.
    QSet<QString> taken;
    for (const SavedMapProject& stored : records()) taken.insert(stored.rootId);
    // The time is fixed for the life of this object, so two first saves through it would collide:
    // with id 1000 taken, the second project gets 1001.
    qint64 id = _now;
    while (taken.contains(QString::number(id))) ++id;
    rootId = QString::number(id);
  }
  record.projectName = name;
  record.rootId = rootId;
  record.updatedAt = _now;
  const qsizetype at = find(rootId, name);
  // The pin has to be read before the old text is replaced below. A new project's id matches no
  // readable entry, so it ends up unpinned and appended.
  record.pinned = at >= 0 && read(at)->pinned;
  if (at >= 0)
    _texts[at] = record.toText();
  else
    _texts.append(record.toText());
  return {rootId, at >= 0};
}

void SavedMapProjectList::overwrite(SavedMapProject layer, const std::optional<QString>& oldName) {
  // With `oldName` given, the stored layer takes over the name in `layer`. Unlike saveWithName(),
  // the time is written as the caller set it.
  const qsizetype at = find(layer.rootId, oldName.value_or(layer.projectName));
  if (at >= 0) {
    layer.pinned = read(at)->pinned;
    _texts[at] = layer.toText();
  } else {
    layer.pinned = false;
    _texts.append(layer.toText());
  }
}

bool SavedMapProjectList::rename(const QString& rootId, const QString& oldName, const QString& newName) {
  const QString name = newName.trimmed();
  // The comparison uses the trimmed name, so adding only outer spaces counts as unchanged. Letter
  // case matters: "plot" may become "Plot".
  if (name.isEmpty() || name == oldName || find(rootId, name) >= 0) return false;
  const qsizetype at = find(rootId, oldName);
  if (at < 0) return false;
  SavedMapProject record = *read(at);
  record.projectName = name;
  record.updatedAt = _now;
  _texts[at] = record.toText();
  return true;
}

bool SavedMapProjectList::togglePin(const QString& rootId, const QString& name) {
  const qsizetype at = find(rootId, name);
  if (at < 0) return false;
  SavedMapProject record = *read(at);
  // The time stays as it was, so pinning does not pass for an edit in the newest-first order.
  record.pinned = !record.pinned;
  _texts[at] = record.toText();
  return true;
}

QStringList SavedMapProjectList::deleteProject(const QString& rootId, const QString& planFolder) {
  return remove([&](const SavedMapProject& r) { return r.rootId == rootId; }, planFolder);
}

QStringList SavedMapProjectList::deleteLayer(const QString& rootId, const QString& name, const QString& planFolder) {
  return remove([&](const SavedMapProject& r) { return r.rootId == rootId && r.projectName == name; }, planFolder);
}

QStringList SavedMapProjectList::remove(const std::function<bool(const SavedMapProject&)>& matches,
                                        const QString& planFolder) {
  QStringList kept;
  QStringList candidates;
  QSet<QString> stillUsed;
  // The whole list is split before any path is judged, because a layer further down may still use
  // the same plan copy as a removed one.
  for (qsizetype i = 0; i < _texts.size(); ++i) {
    const std::optional<SavedMapProject> record = read(i);
    if (record && matches(*record)) {
      candidates << record->originalFilePath << record->cachedImagePath.value_or(QString());
      continue;
    }
    kept.append(_texts[i]);
    if (record) stillUsed << QDir::cleanPath(record->originalFilePath) << QDir::cleanPath(record->cachedImagePath.value_or(QString()));
  }
  _texts = kept;

  static const QRegularExpression copyName(QStringLiteral("^(map_[0-9]+\\.[A-Za-z0-9]+|img_[0-9]+\\.png)$"));
  const QString folder = QDir::cleanPath(QDir(planFolder).absolutePath());
  QStringList orphans;
  for (const QString& path : candidates) {
    // An empty folder would have resolved to the working directory above, so it must never yield a
    // path.
    if (path.isEmpty() || planFolder.isEmpty()) continue;
    const QString clean = QDir::cleanPath(path);
    const QFileInfo info(clean);
    // The comparison is on cleaned text: for the folder /plans, "/plans/sub/../map_5.png" passes
    // and "/plans/sub/map_5.png" does not.
    if (!info.isAbsolute() || QDir::cleanPath(info.absolutePath()) != folder) continue;
    if (!copyName.match(info.fileName()).hasMatch()) continue;
    // Several removed layers, or both paths of one layer, can name the same copy; it is returned
    // once.
    if (stillUsed.contains(clean) || orphans.contains(clean)) continue;
    orphans.append(clean);
  }
  return orphans;
}

QList<QList<SavedMapProject>> SavedMapProjectList::startPageGroups(const QList<SavedMapProject>& records) {
  QList<SavedMapProject> sorted = records;
  // Being stable, the sort leaves layers with equal pin and time in their incoming order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const SavedMapProject& a, const SavedMapProject& b) {
    if (a.pinned != b.pinned) return a.pinned;
    return a.updatedAt > b.updatedAt;
  });
  QList<QList<SavedMapProject>> groups;
  QList<QString> roots;
  for (const SavedMapProject& record : sorted) {
    // `roots` and `groups` grow together, so an index in one is valid in the other.
    const qsizetype at = roots.indexOf(record.rootId);
    if (at < 0) {
      roots.append(record.rootId);
      groups.append({record});
    } else {
      groups[at].append(record);
    }
  }
  for (QList<SavedMapProject>& group : groups) {
    const auto oldest = std::min_element(group.begin(), group.end(), [](const SavedMapProject& a, const SavedMapProject& b) {
      return a.updatedAt < b.updatedAt;
    });
    // Copied out first, since erasing destroys the element. A group sorted as 30 (pinned), 20, 10
    // by time becomes 10, 30, 20; the group's own place on the page does not change.
    const SavedMapProject first = *oldest;
    group.erase(oldest);
    group.prepend(first);
  }
  return groups;
}

QString SavedMapProjectList::timeText(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("d/M/yyyy \u2022 H:mm"));
}

}  // namespace zemlora
