#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace velbrook::service {

// One event of an animal as the rules read it.
struct AnimalEvent {
    qint64 id = 0;
    QString cat;  // two-letter code
    QString date; // "yyyy-MM-dd HH:mm:ss"
    QDate day;
    int deger = 0;
    int deger2 = 0;
    QString info;
};

// An animal with its events in (date, id) order.
struct AnimalFacts {
    qint64 id = 0;
    int gender = 0; // 1 male
    QDate birth;    // invalid when unknown
    QString breed;
    std::vector<AnimalEvent> events;
};

// The settings the rules use.
struct RuleSettings {
    bool weannotif = true;
    int weanday = 60;
    bool pregnotif = true;
    int pregday = 35;
    bool drynotif = true;
    int dryday = 60;
};

// A farm rule that makes reminders.
struct FarmRule {
    qint64 id = 0;
    QString type; // afterBirth, afterKG, afterTY, afterDY, beforeDY
    QString cat;
    QString title;
    QString text;
    int days = 0;
    QDate createdDay;
};

// Everything derived for one animal on one day. Flags are 0/1.
struct AnimalState {
    int snf = 0;
    int gebe = 0, sagmal = 0, kuru = 0, tohum = 0, fresh = 0, open = 0, besi = 0, hasta = 0;
    int res1 = 0, res2 = 0, uyari = 3;
    QString durumKey;       // empty: no message
    QStringList durumVals;  // dates as "yyyy-MM-dd", decimals with "." (the reply writes them per language)
    QString calving;        // "yyyy-MM-dd" while pregnant, else ""
    QString lactStart;      // the day of the latest lactation start, "" without one
    int lactState = 0;      // 0 none, 1 milking, 2 dry
};

// A reminder the rules want for an animal, keyed by (kind, anchorEid, ruleId).
struct WantedReminder {
    QString kind;
    qint64 anchorEid = 0;
    qint64 ruleId = 0;
    QString basis; // the date the dates come from; a change of it moves the reminder
    QString ecat;
    QString edate;
    QString title;
    QString text;
    QDate start;
    QDate end;
};

// One lactation period: from its start to the dry-off, the day before the next start, or today.
struct LactationSpan {
    QDate start;
    QDate end;
};

// A stored derived or rule reminder, for the automatic closing.
struct ReminderKey {
    QString kind;
    qint64 anchorEid = 0;
    qint64 ruleId = 0;
    QString basis;
    QString ruleType; // the rule's type for rule reminders
};

// SQL binds a null QString as NULL; texts that are empty are stored as "".
inline QString orEmpty(const QString& text) {
    return text.isNull() ? QString::fromUtf8("") : text;
}

// The pure rules: the same facts, settings and day always give the same results.
class AnimalRules {
public:
    AnimalRules(const AnimalFacts& facts, const RuleSettings& settings, QDate today);

    AnimalState state() const;
    std::vector<WantedReminder> reminders(const std::vector<FarmRule>& rules) const;
    // Whether a stored reminder's closing event exists now; `anchorExists` is false when its anchor event is
    // gone (such a row is removed whatever its state).
    bool closedByEvents(const ReminderKey& key) const;
    bool anchorExists(const ReminderKey& key) const;
    // Every lactation period, oldest first; the running one ends today.
    std::vector<LactationSpan> lactations() const;

    // The gestation of a breed, by its lower-cased prefix.
    static int gestationOf(const QString& breed);

private:
    int after(int index, std::initializer_list<const char*> cats) const; // first index > index, or -1
    int latest(const char* cat) const;
    int indexOfEvent(qint64 id) const;
    int daysAgo(int index) const { return int(m_facts.events[std::size_t(index)].day.daysTo(m_today)); }
    const AnimalEvent& at(int index) const { return m_facts.events[std::size_t(index)]; }
    int res2Code() const;

    const AnimalFacts& m_facts;
    RuleSettings m_settings;
    QDate m_today;

    bool m_female = false;
    bool m_fattening = false; // BA
    int m_age = -1;           // -1 without a birth date
    int m_L = -1;             // latest lactation start
    int m_C0 = -1;            // latest DY or AB
    int m_tLast = -1;
    int m_tyCount = 0;        // inseminations of the current cycle
    int m_g = 283;
    QDate m_calving;          // C, valid with m_tLast
    int m_illness = -1;       // HGa
    bool m_gebe = false;
    bool m_sagmal = false;
    bool m_kuru = false;
    bool m_open = false;
    bool m_hasSK = false;
    int m_snf = 0;
};

} // namespace velbrook::service
