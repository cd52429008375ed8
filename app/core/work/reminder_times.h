#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace zemlora::platform {
class PreferenceStore;
}

namespace zemlora {

class WorkService;

// The two reminder times of the work book: "today" in the morning of a job's day and "tomorrow" in
// the evening before it. The backend keeps them and sends the reminders; the preference store keeps
// what the backend last accepted, as texts "HH:MM".
class ReminderTimes {
public:
  static constexpr const char* kMorningKey = "today_time";
  static constexpr const char* kEveningKey = "tomorrow_time";

  struct Time {
    int hour = 0, minute = 0;
    QString text() const;  // "07:30"
    bool operator==(const Time&) const = default;
  };

  // Whether both times are stored and not empty (the work list's bell).
  static bool bothSet(const platform::PreferenceStore& preferences);
  // The hour and minute of a stored text: the first two parts around ":" as whole numbers; none
  // when they are not numbers of a clock.
  static std::optional<Time> parse(const QString& text);

  static QStringList morningChoices();
  static QStringList eveningChoices();
  // What a choice list shows for `time`: its text when that is a choice, else the first choice.
  static int shownChoice(const Time& time, const QStringList& choices);

  // Before the stored times are read: 07:00 and 19:00, nothing stored.
  ReminderTimes() = default;
  // Reads both keys: a stored time, else 06:30 and 18:30.
  void load(const platform::PreferenceStore& preferences);

  Time morning() const { return _morning; }
  Time evening() const { return _evening; }
  void setMorning(Time time) { _morning = time; }
  void setEvening(Time time) { _evening = time; }
  QString storedMorning() const { return _storedMorning; }
  QString storedEvening() const { return _storedEvening; }
  // Whether either time differs from what is stored.
  bool hasChanged() const;
  bool isSaving() const { return _saving; }
  void setSaving(bool saving) { _saving = saving; }
  // The backend took these times: they are what is stored now.
  void markStored(Time morning, Time evening);

  // Sends both times to the backend and, once it took them, stores them, the morning first. False
  // (nothing stored) when the backend is not configured, cannot be reached or refuses. Touches no
  // state of a view, so a view may go while it runs.
  static QCoro::Task<bool> save(WorkService& works, platform::PreferenceStore& preferences, Time morning, Time evening);

private:
  Time _morning{7, 0};
  Time _evening{19, 0};
  QString _storedMorning, _storedEvening;
  bool _saving = false;
};

}  // namespace zemlora
