/*
 * Decides whether one event may be recorded for one animal, and answers a violation by throwing a
 * Refusal whose key names the reason. liveSubject loads the animal and its derived facts first;
 * checkEvent then tests category, day and the category's own conditions against them. checkEvent
 * writes nothing to the database, but it may change the event it is given, so it has to run before
 * the event is stored.
 */
#include "event_rules.h"

#include "error_keys.h"
#include "refusal.h"
#include "time_text.h"

#include <QDateTime>
#include <algorithm>
#include <set>

namespace velbrook::service {

namespace {

constexpr char kCategory[] = "svcerr_category";
constexpr char kUnknownCategory[] = "AddCowEvt_durumsec";
constexpr char kCalvingTooSoon[] = "AddCowEvt_tutarsizDY";
constexpr char kNoDiagnosis[] = "AddCowEvt_sickerr";
constexpr char kNoSire[] = "AddCowEvt_sireerr";
constexpr char kNoVaccine[] = "AddCowEvt_asierr";
constexpr char kWeight[] = "AddCowEvt_kiloerr";
constexpr char kBulkWeight[] = "EventBulk_kiloerr";
constexpr char kNoNote[] = "AddCowEvt_othererr";
constexpr int kCalvingGapDays = 265;

void requireIn(int value, std::initializer_list<int> allowed) {
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end())
        throw Refusal(errors::kInvalid);
}

} // namespace

EventSubject liveSubject(EventWriteStore& store, qint64 farm, qint64 animal) {
    std::optional<EventSubject> subject = store.subject(farm, animal);
    if (!subject)
        throw Refusal(errors::kNotFound);
    // The store already leaves out purged animals, so what reaches this test is a deleted or
    // disposed one.
    if (subject->status != u"live")
        throw Refusal(errors::kState);
    return *subject;
}

void checkEvent(EventWriteStore& store, qint64 farm, const EventSubject& subject, StoredEvent& event,
                QDate today, EventEntry entry) {
    static const std::set<QString> kCategories{
        QStringLiteral("DY"), QStringLiteral("HG"), QStringLiteral("DW"), QStringLiteral("TY"),
        QStringLiteral("KG"), QStringLiteral("AY"), QStringLiteral("SK"), QStringLiteral("KA"),
        QStringLiteral("GK"), QStringLiteral("AB"), QStringLiteral("KO"), QStringLiteral("BA"),
        QStringLiteral("DD")};
    const QString& cat = event.cat;
    if (!kCategories.contains(cat))
        throw Refusal(kUnknownCategory);
    const QDate day = parseDate(event.date.left(10));
    const QDate born = parseDate(subject.record.birth.left(10));
    // Only days are compared, so a later hour today passes. A birth date that doesn't parse drops
    // the lower limit and keeps the upper one.
    if (day > today || (born.isValid() && day < born))
        throw Refusal(errors::kDate);

    static const std::set<QString> kWithoutValue{QStringLiteral("DW"), QStringLiteral("KG"), QStringLiteral("AY"),
                                                 QStringLiteral("SK"), QStringLiteral("KA")};
    // Cleared through the caller's reference, so the zero is what gets stored.
    if (kWithoutValue.contains(cat))
        event.deger = 0;

    const bool breeding = subject.record.gender == 0 && !subject.fattening;
    if (cat == u"DY") {
        requireIn(event.deger, {0, 1, -1});
        if (!breeding)
            throw Refusal(kCategory);
        // Passing the event's own id keeps an edited calving from colliding with itself. Calvings
        // 264 days apart are refused, 265 days apart are accepted.
        if (store.calvingNear(farm, subject.record.id, event.date, kCalvingGapDays, event.id))
            throw Refusal(kCalvingTooSoon);
    } else if (cat == u"HG") {
        if (event.deger < 1 || event.deger > 14)
            throw Refusal(errors::kInvalid);
        if (event.info.trimmed().isEmpty())
            throw Refusal(kNoDiagnosis);
    } else if (cat == u"TY") {
        requireIn(event.deger, {0, 1});
        if (event.info.trimmed().isEmpty())
            throw Refusal(kNoSire);
        if (!breeding)
            throw Refusal(kCategory);
    } else if (cat == u"KG") {
        if (!breeding)
            throw Refusal(kCategory);
    } else if (cat == u"GK" || cat == u"AB") {
        requireIn(event.deger, {0, 1});
        if (!breeding)
            throw Refusal(kCategory);
    } else if (cat == u"KA") {
        // Tests the lactation start instead of `breeding`, so a fattening female that has lactated
        // is accepted.
        if (subject.record.gender != 0 || !subject.lactated)
            throw Refusal(kCategory);
    } else if (cat == u"AY") {
        if (event.info.trimmed().isEmpty())
            throw Refusal(kNoVaccine);
    } else if (cat == u"KO" || cat == u"BA") {
        // Both ends are included: 5 and 2000 pass, 4 and 2001 don't. The entry changes the key
        // alone, not the range.
        if (event.deger < 5 || event.deger > 2000)
            throw Refusal(entry == EventEntry::Bulk ? kBulkWeight : kWeight);
    } else if (cat == u"DD") {
        if (event.note.trimmed().isEmpty())
            throw Refusal(kNoNote);
    }
}

} // namespace velbrook::service
