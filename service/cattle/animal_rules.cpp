/*
 * Derives an animal's current state, its lactation spans and its reminders from its events, the
 * settings and a given day. The constructor scans the events for the indices and flags that state,
 * res2Code and reminders then read; its steps build on each other, indices first, then dates, then
 * flags. Events must be ordered oldest first, as a higher index is taken to mean later in time,
 * and an index of -1 means no such event. reminders lists what is wanted, while anchorExists and
 * closedByEvents judge a reminder's key against the same events.
 */
#include "animal_rules.h"

#include <cmath>

namespace velbrook::service {

namespace {

// Upper ages in days for groups 1 and 2, and the age from which a female is in group 5 even
// without a DY event.
constexpr int kCalfDays = 183;
constexpr int kWeanerDays = 366;
constexpr int kCowDays = 1030;

bool is(const AnimalEvent& event, const char* cat) {
    return event.cat == QLatin1StringView(cat);
}

bool isAny(const AnimalEvent& event, std::initializer_list<const char*> cats) {
    for (const char* cat : cats) {
        if (is(event, cat))
            return true;
    }
    return false;
}

QString number(qint64 value) {
    return QString::number(value);
}

// Kilograms per day with two decimals; "0" when the two weighings share a day.
QString dailyGain(const AnimalEvent& before, const AnimalEvent& latest) {
    const qint64 days = before.day.daysTo(latest.day);
    if (days <= 0)
        return QStringLiteral("0");
    return QString::number(double(latest.deger - before.deger) / double(days), 'f', 2);
}

} // namespace

int AnimalRules::gestationOf(const QString& breed) {
    // Only the start of the trimmed, lower-cased name is matched, so longer names beginning with
    // holst also give 280; an unknown or empty breed gets 283.
    const QString b = breed.trimmed().toLower();
    if (b.startsWith(QLatin1StringView("holst")))
        return 280;
    if (b.startsWith(QLatin1StringView("jers")))
        return 279;
    if (b.startsWith(QLatin1StringView("simen")))
        return 287;
    if (b.startsWith(QLatin1StringView("mont")))
        return 290;
    if (b.startsWith(QLatin1StringView("angus")))
        return 281;
    return 283;
}

AnimalRules::AnimalRules(const AnimalFacts& facts, const RuleSettings& settings, QDate today)
    : m_facts(facts), m_settings(settings), m_today(today) {
    const auto& events = m_facts.events;
    const int n = int(events.size());
    m_female = m_facts.gender == 0;
    // -1 stands for an unknown birth date; a birth after today gives a negative age too and takes
    // the same path below.
    m_age = m_facts.birth.isValid() ? int(m_facts.birth.daysTo(today)) : -1;
    bool anyDY = false;
    for (int i = 0; i < n; ++i) {
        const AnimalEvent& e = events[std::size_t(i)];
        if (is(e, "BA"))
            m_fattening = true;
        if (is(e, "SK"))
            m_hasSK = true;
        if (is(e, "DY"))
            anyDY = true;
        // An AB counts here only with deger 1, while the next test takes every AB. An AB with
        // another deger thus restarts the TY count but leaves m_L where it was.
        if (is(e, "DY") || (is(e, "AB") && e.deger == 1))
            m_L = i;
        if (is(e, "DY") || is(e, "AB"))
            m_C0 = i;
    }
    // Only TY events after the last DY or AB count: for TY, DY, TY, TY the count is 2 and m_tLast
    // is 3.
    for (int i = m_C0 + 1; i < n; ++i) {
        if (is(events[std::size_t(i)], "TY")) {
            m_tLast = i;
            ++m_tyCount;
        }
    }
    m_g = gestationOf(m_facts.breed);
    if (m_tLast >= 0) {
        // A deger2 from 250 to 310 replaces the breed's figure; 0 or 320 leaves it in place.
        const int stated = at(m_tLast).deger2;
        if (stated >= 250 && stated <= 310)
            m_g = stated;
        m_calving = at(m_tLast).day.addDays(m_g);
    }
    for (int i = n - 1; i >= 0; --i) {
        const AnimalEvent& e = events[std::size_t(i)];
        if (!is(e, "HG"))
            continue;
        // A length outside 1 to 14 counts as 7. The first day is part of the treatment, so 3 days
        // from day 10 cover days 10, 11 and 12, hence the - 1 below.
        const int treatment = e.deger >= 1 && e.deger <= 14 ? e.deger : 7;
        if (e.day <= today && e.day.addDays(treatment - 1) >= today) {
            m_illness = i;
            break;
        }
    }

    // Age comes first: a DY event changes nothing up to 366 days. A female without one is in group
    // 4 at 1029 days and in group 5 at 1030. With no usable age, gender and DY alone decide.
    if (m_age < 0)
        m_snf = m_female ? (anyDY ? 5 : 4) : 3;
    else if (m_age <= kCalfDays)
        m_snf = 1;
    else if (m_age <= kWeanerDays)
        m_snf = 2;
    else if (!m_female)
        m_snf = 3;
    else if (anyDY || m_age >= kCowDays)
        m_snf = 5;
    else
        m_snf = 4;

    const bool breeding = m_female && !m_fattening;
    if (breeding && m_L >= 0) {
        m_kuru = after(m_L, {"KA"}) >= 0;
        m_sagmal = !m_kuru;
    }
    if (breeding && m_tLast >= 0) {
        int check = -1;
        for (int i = n - 1; i > m_tLast; --i) {
            if (is(events[std::size_t(i)], "GK")) {
                check = i;
                break;
            }
        }
        // With no GK since the last TY, m_gebe is assumed; otherwise the latest GK decides. The
        // assumption lapses 60 days after m_calving: with m_g at 283 it holds up to day 343 after
        // the TY.
        m_gebe = (check < 0 || at(check).deger == 1) && daysAgo(m_tLast) <= m_g + 60;
    }
    // Needs m_gebe settled first. Day 45 itself does not count; res2Code covers the days up to it
    // with 1 and 18.
    m_open = breeding && m_L >= 0 && daysAgo(m_L) > 45 && !m_gebe;
}

std::vector<LactationSpan> AnimalRules::lactations() const {
    std::vector<int> starts;
    for (int i = 0; i < int(m_facts.events.size()); ++i) {
        // The same test as for m_L in the constructor; the two must change together, or the spans
        // would disagree with the state.
        if (is(at(i), "DY") || (is(at(i), "AB") && at(i).deger == 1))
            starts.push_back(i);
    }
    std::vector<LactationSpan> spans;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const int begin = starts[k];
        const int next = k + 1 < starts.size() ? starts[k + 1] : int(m_facts.events.size());
        QDate end;
        for (int i = begin + 1; i < next && !end.isValid(); ++i) {
            if (is(at(i), "KA"))
                end = at(i).day;
        }
        // Without a KA the span runs to the day before the next start, or to today for the last
        // one. Starts on days 0 and 400 with a KA on day 330 give 0 to 330; without the KA, 0 to
        // 399.
        if (!end.isValid())
            end = next < int(m_facts.events.size()) ? at(next).day.addDays(-1) : m_today;
        // Two starts on one day leave the first a period of that day alone.
        spans.push_back({at(begin).day, std::max(end, at(begin).day)});
    }
    return spans;
}

// The search starts just behind index, so the event at index never matches, and an index of -1
// searches the whole list.
int AnimalRules::after(int index, std::initializer_list<const char*> cats) const {
    for (int i = index + 1; i < int(m_facts.events.size()); ++i) {
        if (isAny(at(i), cats))
            return i;
    }
    return -1;
}

int AnimalRules::latest(const char* cat) const {
    for (int i = int(m_facts.events.size()) - 1; i >= 0; --i) {
        if (is(at(i), cat))
            return i;
    }
    return -1;
}

int AnimalRules::indexOfEvent(qint64 id) const {
    for (int i = 0; i < int(m_facts.events.size()); ++i) {
        if (at(i).id == id)
            return i;
    }
    return -1;
}

// The first matching test wins, so their order is their priority.
int AnimalRules::res2Code() const {
    if (!m_female || m_fattening)
        return 0;
    const auto recent = [this](int index, int days) {
        return index >= 0 && daysAgo(index) >= 0 && daysAgo(index) <= days;
    };
    const int n = int(m_facts.events.size());
    int checkAfter = -1; // the latest GK after tLast
    int positiveAfter = -1;
    // Walks back from the newest event, so the first hit of each kind is the latest. After a
    // positive GK and a later negative one, both indices are set, to different events.
    if (m_tLast >= 0) {
        for (int i = n - 1; i > m_tLast; --i) {
            if (!is(at(i), "GK"))
                continue;
            if (checkAfter < 0)
                checkAfter = i;
            if (at(i).deger == 1 && positiveAfter < 0)
                positiveAfter = i;
        }
    }
    const int abortion = latest("AB");
    if (recent(abortion, 30) && after(abortion, {"TY"}) < 0)
        return 2;
    // Comes before the m_gebe tests: three TY without a positive GK give 17 even while m_gebe
    // holds.
    if (m_tyCount >= 3 && positiveAfter < 0)
        return 17;
    const int heat = latest("KG");
    if (recent(heat, 21) && after(heat, {"TY", "GK", "DY", "AB"}) < 0)
        return 5;
    if (m_gebe && recent(positiveAfter, 14))
        return 15;
    if (m_gebe && positiveAfter >= 0)
        return 7;
    // With pregday at 30, day 29 gives 6 and day 30 gives 8.
    if (m_gebe && checkAfter < 0)
        return daysAgo(m_tLast) < m_settings.pregday ? 6 : 8;
    if (checkAfter >= 0 && at(checkAfter).deger == 0 && recent(checkAfter, 30))
        return 3;
    // Every m_gebe case has returned by now, so the day ranges that follow (up to 30, 31 to 45,
    // and beyond 45 through m_open) apply only without it.
    if (m_L >= 0 && daysAgo(m_L) <= 30)
        return 1;
    if (m_L >= 0 && daysAgo(m_L) <= 45)
        return 18;
    if (m_open)
        return 16;
    return 0;
}

AnimalState AnimalRules::state() const {
    AnimalState s;
    const bool reproductive = m_female && !m_fattening;
    s.snf = m_snf;
    s.besi = m_fattening;
    s.hasta = m_illness >= 0;
    s.sagmal = m_sagmal;
    s.kuru = m_kuru;
    s.gebe = m_gebe;
    s.open = m_open;
    s.fresh = m_sagmal && daysAgo(m_L) <= 30;
    if (m_gebe) {
        bool confirmed = false;
        for (int i = m_tLast + 1; i < int(m_facts.events.size()); ++i)
            confirmed = confirmed || (is(at(i), "GK") && at(i).deger == 1);
        s.tohum = !confirmed;
        s.calving = m_calving.toString(QStringLiteral("yyyy-MM-dd"));
    }
    if (m_L >= 0 && reproductive) {
        s.lactStart = at(m_L).day.toString(QStringLiteral("yyyy-MM-dd"));
        s.lactState = m_kuru ? 2 : 1;
    }

    const auto recent = [this](int index, int days) {
        return index >= 0 && daysAgo(index) >= 0 && daysAgo(index) <= days;
    };
    const int weaning = latest("SK");
    const int weighing = latest("KO");
    // First match wins: an animal that is both hasta and besi reports 4, not 19.
    if (s.hasta)
        s.res1 = 4;
    else if (s.besi)
        s.res1 = 19;
    else if (s.kuru)
        s.res1 = 9;
    else if (s.sagmal)
        s.res1 = 13;
    else if (m_snf == 1 && !m_hasSK)
        s.res1 = 14;
    else if (m_snf <= 2 && recent(weaning, 60))
        s.res1 = 11;
    else if (recent(weighing, 30))
        s.res1 = 12;
    else if (recent(latest("AY"), 7))
        s.res1 = 10;
    s.res2 = res2Code();

    // Zero also stands for no calving day, so each test of toCalving is paired with m_gebe.
    const qint64 toCalving = m_gebe ? m_today.daysTo(m_calving) : 0;
    const bool young = m_snf <= 2 && !m_hasSK && m_facts.birth.isValid();
    const QDate weanDay = m_facts.birth.addDays(m_settings.weanday);
    // 1 is tested before 2, so the tighter limits must come first: with nothing else pending,
    // m_calving 5 days ahead gives 1 and 20 days ahead gives 2. Once m_calving has passed,
    // toCalving is negative and the result stays 1.
    if (s.hasta || (m_gebe && toCalving <= 7) || s.res2 == 2 || s.res2 == 17 ||
        (s.res2 == 8 && daysAgo(m_tLast) >= m_settings.pregday + 14) || (m_open && daysAgo(m_L) > 100) ||
        (young && weanDay.addDays(14) < m_today))
        s.uyari = 1;
    else if ((m_gebe && m_sagmal && m_today >= m_calving.addDays(-m_settings.dryday)) ||
             (m_gebe && toCalving <= 30) || s.res2 == 5 || s.res2 == 8 || s.res2 == 3 || m_open ||
             (young && weanDay < m_today))
        s.uyari = 2;

    // The state message, first match.
    const auto say = [&s](const char* key, QStringList vals = {}) {
        s.durumKey = QString::fromLatin1(key);
        s.durumVals = std::move(vals);
    };
    // The latest weighing and the gain since the weighing (KO or BA) before it.
    const auto weights = [this](int latestIndex) {
        int before = -1;
        for (int i = latestIndex - 1; i >= 0 && before < 0; --i) {
            if (isAny(at(i), {"KO", "BA"}))
                before = i;
        }
        return QStringList{number(at(latestIndex).deger),
                           before < 0 ? QStringLiteral("0") : dailyGain(at(before), at(latestIndex))};
    };
    // Indices are compared below, not days, so only a KO after the latest BA reports a weight. The
    // branch after it can use entry unchecked, since m_fattening proves that a BA exists.
    const int entry = latest("BA");
    if (s.hasta) {
        const QString illness = at(m_illness).info.trimmed();
        // The day of the event itself is day one, hence the + 1.
        say("genfunc_hastalik_tedavi",
            {illness.isEmpty() ? QStringLiteral("-") : illness, number(daysAgo(m_illness) + 1)});
    } else if (m_fattening && weighing > entry) {
        say("genfunc_kilo_caa_sonuc", weights(weighing));
    } else if (m_fattening) {
        say("genfunc_entered_fattening", {number(at(entry).deger)});
    } else if (m_snf <= 2 && recent(weaning, 60)) {
        say("genfunc_sutten_kesildi", {number(daysAgo(weaning))});
    } else if (young && m_today >= weanDay) {
        say("genfunc_bugun_sutkes");
    } else if (!m_female && m_snf <= 2 && recent(weighing, 60)) {
        say("genfunc_kilo_caa_sonuc", weights(weighing));
    } else if (m_female && m_gebe && toCalving < 0) {
        say("genfunc_dogum_gecti", {number(-toCalving)});
    } else if (m_female && m_gebe && toCalving == 0) {
        say("genfunc_dogum_bugun");
    } else if (m_female && m_gebe && toCalving <= 30) {
        say("genfunc_dogum_yakin", {number(toCalving), number(daysAgo(m_tLast))});
    } else if (m_female && s.kuru) {
        say("genfunc_kuruya_alindi", {number(daysAgo(latest("KA")))});
    } else if (m_female && s.res2 == 2) {
        say("genfunc_dusuk_yapti", {number(daysAgo(latest("AB")))});
    } else if (m_female && s.res2 == 17) {
        say("genfunc_repeat_breeder", {number(m_tyCount)});
    } else if (m_female && s.res2 == 5) {
        say("genfunc_kizginlik_gor", {number(daysAgo(latest("KG")))});
    } else if (m_female && s.res2 == 8) {
        say("genfunc_gebelik_test", {number(daysAgo(m_tLast))});
    } else if (m_female && m_gebe) {
        say("genfunc_tohum_yapildi",
            {at(m_tLast).day.toString(QStringLiteral("yyyy-MM-dd")), number(toCalving)});
    } else if (m_female && s.res2 == 3) {
        say("genfunc_tohumlama_tutmadi");
    } else if (m_female && reproductive && m_L >= 0 && daysAgo(m_L) <= 45) {
        say("genfunc_dogum_yapti", {number(daysAgo(m_L))});
    } else if (m_female && m_open) {
        say("genfunc_tohumlama_yap", {number(daysAgo(m_L))});
    } else if (m_snf == 4 && recent(weighing, 60)) {
        say("genfunc_kilo_caa_sonuc", weights(weighing));
    }
    return s;
}

std::vector<WantedReminder> AnimalRules::reminders(const std::vector<FarmRule>& rules) const {
    std::vector<WantedReminder> wanted;
    const auto dayText = [](QDate day) { return day.toString(QStringLiteral("yyyy-MM-dd")); };
    const auto anchored = [&](const char* kind, int index, const QString& basis, const char* title,
                              const char* text, QDate start, QDate end) {
        const AnimalEvent& e = at(index);
        wanted.push_back({QString::fromLatin1(kind), e.id, 0, basis, e.cat, e.date, QString::fromLatin1(title),
                          QString::fromLatin1(text), start, end});
    };
    const bool breeding = m_female && !m_fattening;
    const int heat = latest("KG");
    // A KG already followed by a TY, or more than 60 days old, gives no reminder. Otherwise the
    // window runs from day 18 to day 24 after it.
    if (breeding && heat >= 0 && after(heat, {"TY"}) < 0 && daysAgo(heat) >= 0 && daysAgo(heat) <= 60) {
        const QDate day = at(heat).day;
        anchored("heat", heat, dayText(day), "durekle_bildirim_kizgin", "durekle_bildirim_kizgintext",
                 day.addDays(18), day.addDays(24));
    }
    if (m_gebe) {
        const QDate ty = at(m_tLast).day;
        // The basis of the reminders tied to m_calving, so a moved m_calving changes it.
        // closedByEvents parses this text, so the format must stay yyyy-MM-dd.
        const QString c = dayText(m_calving);
        anchored("insem", m_tLast, dayText(ty), "durekle_bildirim_tohum", "durekle_bildirim_tohumtext",
                 ty.addDays(18), ty.addDays(24));
        if (m_settings.pregnotif) {
            const QDate due = ty.addDays(m_settings.pregday);
            anchored("pregcheck", m_tLast, dayText(ty), "durekle_bildirim_gebekontrol",
                     "durekle_bildirim_gebetext", due, due);
        }
        // With m_g at 283 this window is days 241 to 262 after the TY, the dryend day is 262, and
        // the calving window is days 276 to 283.
        anchored("vaccine", m_tLast, c, "durekle_bildirim_rotacorona", "durekle_bildirim_rotacoronatext",
                 m_calving.addDays(-42), m_calving.addDays(-21));
        if (m_settings.drynotif && m_L >= 0) {
            const QDate dry = m_calving.addDays(-m_settings.dryday);
            anchored("dryoff", m_tLast, c, "durekle_bildirim_kuru", "durekle_bildirim_kurutext", dry, dry);
            const QDate close = m_calving.addDays(-21);
            anchored("dryend", m_tLast, c, "durekle_bildirim_kurubitis", "durekle_bildirim_kurubitistext",
                     close, close);
        }
        anchored("calving", m_tLast, c, "durekle_bildirim_dogum", "durekle_bildirim_dogumtext",
                 m_calving.addDays(-7), m_calving);
    }
    // No event stands behind this reminder, so its event id is 0 and the birth date serves as
    // basis. m_age >= 0 also proves the birth date valid.
    if (m_settings.weannotif && !m_hasSK && m_age >= 0 && m_age <= kWeanerDays) {
        const QDate due = m_facts.birth.addDays(m_settings.weanday);
        const QString birth = dayText(m_facts.birth);
        wanted.push_back({QStringLiteral("weaning"), 0, 0, birth, QString(), birth,
                          QStringLiteral("calf_weaning_title"), QStringLiteral("calf_weaning_text"), due, due});
    }

    for (const FarmRule& rule : rules) {
        const auto add = [&](qint64 eid, const QString& basis, const QString& edate, QDate due) {
            // A due day before the rule's creation is dropped, so a new rule brings no backlog: an
            // event on day 0 with 10 days gives nothing if the rule dates from day 12.
            if (due >= rule.createdDay)
                wanted.push_back({QStringLiteral("rule"), eid, rule.id, basis, rule.cat, edate, rule.title,
                                  rule.text, due, due});
        };
        if (rule.type == QLatin1StringView("afterBirth")) {
            if (m_facts.birth.isValid()) {
                const QString birth = dayText(m_facts.birth);
                add(0, birth, birth, m_facts.birth.addDays(rule.days));
            }
        } else if (rule.type == QLatin1StringView("beforeDY")) {
            if (m_female && m_gebe)
                add(at(m_tLast).id, dayText(m_calving), at(m_tLast).date, m_calving.addDays(-rule.days));
        } else if (m_female) {
            // Cuts off the five letters of "after"; afterBirth must be caught earlier, as it would
            // leave "Birth". Each matching event gets its own reminder, not just the latest.
            const QString cat = rule.type.mid(5); // afterKG, afterTY, afterDY
            for (const AnimalEvent& e : m_facts.events) {
                if (e.cat == cat)
                    add(e.id, dayText(e.day), e.date, e.day.addDays(rule.days));
            }
        }
    }
    return wanted;
}

bool AnimalRules::anchorExists(const ReminderKey& key) const {
    // An id of 0 marks a reminder tied to the birth date, which has no event to lose.
    return key.anchorEid == 0 || indexOfEvent(key.anchorEid) >= 0;
}

bool AnimalRules::closedByEvents(const ReminderKey& key) const {
    const int anchor = key.anchorEid == 0 ? -1 : indexOfEvent(key.anchorEid);
    const QString& kind = key.kind;
    // Tested before the anchor check: a weaning key has no event and would otherwise never close.
    if (kind == QLatin1StringView("weaning"))
        return m_hasSK;
    // A missing event closes nothing here; anchorExists reports that case.
    if (anchor < 0)
        return false;
    if (kind == QLatin1StringView("heat"))
        return after(anchor, {"TY", "KG"}) >= 0;
    if (kind == QLatin1StringView("insem"))
        return after(anchor, {"KG", "GK", "TY"}) >= 0;
    if (kind == QLatin1StringView("pregcheck"))
        return after(anchor, {"GK"}) >= 0;
    if (kind == QLatin1StringView("vaccine")) {
        // AY events count from 60 days before the calving day in the basis, 18 days ahead of the
        // window that reminders opens at 42.
        const QDate from = QDate::fromString(key.basis, QStringLiteral("yyyy-MM-dd")).addDays(-60);
        for (const AnimalEvent& e : m_facts.events) {
            if (is(e, "AY") && e.day >= from)
                return true;
        }
        return after(anchor, {"DY"}) >= 0;
    }
    if (kind == QLatin1StringView("dryoff"))
        return after(anchor, {"KA", "DY"}) >= 0;
    if (kind == QLatin1StringView("dryend"))
        return after(anchor, {"DY"}) >= 0;
    if (kind == QLatin1StringView("calving"))
        return after(anchor, {"DY", "AB"}) >= 0;
    if (kind == QLatin1StringView("rule") && key.ruleType == QLatin1StringView("beforeDY"))
        return after(anchor, {"DY", "AB"}) >= 0;
    // Rules other than beforeDY end up here: no later event closes them.
    return false;
}

} // namespace velbrook::service
