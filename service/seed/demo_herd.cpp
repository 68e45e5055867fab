/*
 * Fills one farm with a repeatable demo herd: groups, sires, animals with their life events, a
 * year of milk and finance, and on request archived animals, rules and tasks. seedHerd builds a
 * HerdSeeder, whose run() takes the steps in a fixed order, because groups and sires fill lists
 * that the animals draw on, and the animals leave behind the milking cows that the milk step
 * reads. Dates are counted in days before the spec's day. The random choices come from one
 * generator seeded by the farm number, so a roll added or moved changes the rolled values after
 * it.
 */
#include "demo_herd.h"

#include "animal_rules.h"
#include "database.h"
#include "derived_data.h"
#include "milk_store.h"
#include "time_text.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace velbrook::service {

namespace {

// The demo herd's mix, one entry per animal of 120; a larger herd repeats it.
enum class Kind {
    // The order carries meaning: isCow tests up to Inseminated, groupOf up to Heifer, and
    // seedAnimals rolls a gender from Weaner on. A new kind must go into the right stretch.
    Fresh, Open, Repeat, Aborted, Ill, Dry, Pregnant, Inseminated, // cows
    HeiferBred, HeiferHeat, Heifer,                                // heifers
    Fattening, HerdBull,                                           // young bulls
    Weaner,                                                        // weaners
    Suckling, WeanDue, WeanedCalf                                  // calves
};

// The shares must add up to at least 120 (55 cows, 20 heifers, 10 bulls, 15 weaners, 20 calves),
// or the filling loop below would never end.
std::vector<Kind> herdMix() {
    const std::pair<Kind, int> shares[] = {
        {Kind::Fresh, 6},      {Kind::Open, 8},        {Kind::Repeat, 3},    {Kind::Aborted, 1},
        {Kind::Ill, 2},        {Kind::Dry, 10},        {Kind::Pregnant, 15}, {Kind::Inseminated, 10},
        {Kind::HeiferBred, 8}, {Kind::HeiferHeat, 2},  {Kind::Heifer, 10},   {Kind::Fattening, 6},
        {Kind::HerdBull, 4},   {Kind::Weaner, 15},     {Kind::Suckling, 9},  {Kind::WeanDue, 3},
        {Kind::WeanedCalf, 8},
    };
    // Interleaved, so that any prefix of a herd holds every class.
    std::vector<std::vector<Kind>> lanes;
    for (const auto& [kind, n] : shares)
        lanes.emplace_back(std::size_t(n), kind);
    std::vector<Kind> mix;
    for (std::size_t round = 0; mix.size() < 120; ++round) {
        // Each round takes one animal from every lane that still has one: round 0 gives all 17
        // kinds, round 1 gives 16, as Aborted has a single animal. Cows stand before calves within
        // a round, which the calf planning relies on.
        for (const auto& lane : lanes) {
            if (round < lane.size())
                mix.push_back(lane[round]);
        }
    }
    return mix;
}

// A small fixed generator, so every platform seeds the same rows.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : m_state(seed) {}
    // The multiplication wraps in unsigned 64-bit arithmetic, which is defined alike everywhere.
    // The top 31 bits are used because the low bits of such a generator repeat quickly. `high`
    // must not be below `low`; roll(5, 14) takes the value modulo 10 and adds 5.
    int roll(int low, int high) { // both included
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return low + int((m_state >> 33) % std::uint64_t(high - low + 1));
    }

private:
    std::uint64_t m_state;
};

// `daysAgo` counts back from the spec's day, so a larger number is older. What `deger` holds
// depends on `cat`: a weight for "BA" and "KO", for instance.
struct SeedEvent {
    SeedEvent(const char* c, int ago, int value = 0, QString infoText = {}, QString noteText = {})
        : cat(c), daysAgo(ago), deger(value), info(std::move(infoText)), note(std::move(noteText)) {}
    // Only the pointer is kept, so it has to be a string literal or something else that outlives
    // the event.
    const char* cat;
    int daysAgo;
    int deger;
    QString info;
    QString note;
};

// The name lists are indexed with fixed sizes: 18 female, 8 male and 6 sire names. Whoever changes
// a list must change the modulo where it is read.
const char* const kFemaleNames[] = {"Sarıkız", "Benekli", "Papatya", "Menekşe", "Lale",   "Zeytin",
                                    "Karagöz", "Nazlı",   "Ceylan",  "Gülizar", "Pamuk", "Elif",
                                    "Sümbül",  "Defne",   "Yonca",   "Boncuk",  "Ayşen",  "Melek"};
const char* const kMaleNames[] = {"Karabaş", "Tosun", "Paşa", "Aslan", "Kaplan", "Şimşek", "Yiğit", "Duman"};
const char* const kSireNames[] = {"Aras", "Bora", "Cesur", "Duman", "Efe", "Fırat"};
// Repeated entries act as weights: 7 of the 10 are Holstein, so a roll from 0 to 9 gives that
// breed in about seven cases of ten.
const char* const kBreeds[] = {"Holstein", "Holstein", "Holstein", "Holstein", "Holstein",
                               "Holstein", "Simental", "Montofon", "Jersey",   "Holstein"};

struct DemoGroup {
    const char* name;
    int color;
};
// The position is the slot used by groupOf: 0 and 1 for cows in general, 2 for dry cows, 3 for
// heifers, 4 for calves and weaners, 5 for fattening. Reordering the rows would send animals to
// the wrong groups.
constexpr DemoGroup kDemoGroups[] = {{"Sağmal 1", 3},  {"Sağmal 2", 5},   {"Kuru", 20},
                                     {"Düveler", 18}, {"Buzağılar", 12}, {"Besi", 17}};

bool isCow(Kind k) {
    return k <= Kind::Inseminated;
}

class HerdSeeder {
public:
    // The seed depends on the farm number alone: farm 3 starts from 3 * 7919 + 17 = 23774. All
    // rows that carry a creation time share midnight of the seeded day.
    HerdSeeder(Database& db, const HerdSeedSpec& spec)
        : m_db(db), m_spec(spec), m_dice(std::uint64_t(spec.farm) * 7919 + 17),
          m_createdAt(dateText(spec.day) + QStringLiteral(" 00:00:00")) {}

    void run() {
        seedGroups();
        seedSires();
        seedAnimals();
        seedMilk();
        seedFinance();
        if (m_spec.archives)
            seedArchives();
        if (m_spec.farmExtras)
            seedFarmExtras();
        // Derived data needs the finished rows, so it is refreshed after all seeding. The update
        // that follows works on reminders of animals, which no step above inserts; the farm's own
        // tasks have animal 0 and stay open.
        DerivedData(m_db).refreshFarm(m_spec.farm, m_spec.day);
        // What ended more than three days ago was seen to.
        m_db.run(QStringLiteral("UPDATE reminders SET done = 1 WHERE farm_id = ? AND animal_id <> 0 AND \"end\" < ?"),
                 {m_spec.farm, dateText(m_spec.day.addDays(-3))});
    }

private:
    // A negative count gives a day in the future, which the open instalments use.
    QString day(int daysAgo) const { return dateText(m_spec.day.addDays(-daysAgo)); }
    // The minutes follow from the hour and cost no roll: hour 8 gives 08:00, 9 gives 09:15 and 11
    // gives 11:45.
    QString moment(int daysAgo, int hour) const {
        return day(daysAgo) + QStringLiteral(" %1:%2:00").arg(hour, 2, 10, QLatin1Char('0')).arg(15 * (hour % 4), 2, 10, QLatin1Char('0'));
    }

    void seedGroups() {
        // The first six groups take the demo names and colours; later ones are numbered, so index
        // 6 becomes "Grup 7" with colour 6.
        for (int i = 0; i < m_spec.groups; ++i) {
            const bool demo = i < int(std::size(kDemoGroups));
            const QString name = demo ? QString::fromUtf8(kDemoGroups[i].name) : QStringLiteral("Grup %1").arg(i + 1);
            const int color = demo ? kDemoGroups[i].color : i % 25;
            // Row ids are kept in creation order, so that an index into m_groups is also a slot.
            m_groups.push_back(
                m_db.run(QStringLiteral("INSERT INTO herds (farm_id, name, color, created_at) VALUES (?, ?, ?, ?)"),
                         {m_spec.farm, name, color, m_createdAt})
                    .lastInsertId());
        }
    }

    void seedSires() {
        for (int i = 0; i < m_spec.sires; ++i) {
            // Names repeat after six with a number added: index 7 is "Bora 2" with the tag
            // TRS0008.
            QString name = QString::fromUtf8(kSireNames[i % 6]);
            if (i >= 6)
                name += QStringLiteral(" %1").arg(i / 6 + 1);
            const QString tag = QStringLiteral("TRS%1").arg(i + 1, 4, 10, QLatin1Char('0'));
            // Each sire is 97 days older than the one before, starting at 1500 days.
            m_db.run(QStringLiteral("INSERT INTO sires (farm_id, eartag, eartag_key, name, birth, breed, notes, "
                                    "created_at) VALUES (?, ?, ?, ?, ?, ?, '', ?)"),
                     {m_spec.farm, tag, tag.toCaseFolded(), name, day(1500 + 97 * i), QString::fromLatin1(kBreeds[i % 10]),
                      m_createdAt});
            // This text, such as "Bora 2, TRS0008", is what inseminations and calves later carry
            // as their sire.
            m_sireTexts.append(name + QStringLiteral(", ") + tag);
        }
    }

    // Without sires the fixed text is returned and no roll is spent, so such a farm gets another
    // sequence from there on.
    QString sireText() {
        return m_sireTexts.isEmpty() ? QStringLiteral("Doğal aşım") : m_sireTexts[m_dice.roll(0, int(m_sireTexts.size()) - 1)];
    }

    // The animal's events, oldest first; `lactation` gets its latest lactation start (days ago) for milk.
    // `calved` >= 0 is the day (days ago) a fresh, ill or open cow's latest calving must fall on: a young
    // calf of the herd is born on it.
    std::vector<SeedEvent> eventsOf(Kind kind, int age, int* lactation, int calved = -1) {
        std::vector<SeedEvent> e;
        // The braces matter: their values are evaluated from left to right, so the flag is rolled
        // before the sire on every compiler. One insemination in five gets the value 1.
        const auto insem = [&](int ago) {
            e.push_back({"TY", ago, m_dice.roll(0, 4) == 0 ? 1 : 0, sireText(), {}});
        };
        // A single roll decides the value: one calving in ten gets 1, one in ten gets -1, the rest
        // 0. Those with -1 are not offered to a calf later.
        const auto calving = [&](int ago) {
            const int roll = m_dice.roll(0, 9);
            e.push_back({"DY", ago, roll == 0 ? 1 : (roll == 1 ? -1 : 0), {}, {}});
        };
        int ty = 0;
        switch (kind) {
        case Kind::Fresh: {
            // With d = 10 she calved 380 days ago, was inseminated at 293, has "GK" at 253 and
            // "KA" at 70, and calved again 10 days ago. Milk counts from the later calving.
            const int d = calved >= 0 ? calved : m_dice.roll(2, 28);
            calving(d + 370);
            insem(d + 283);
            e.push_back({"GK", d + 243, 1});
            e.push_back({"KA", d + 60});
            calving(d);
            *lactation = d;
            break;
        }
        case Kind::Open: {
            // The first four Open cows of each 120 get a planned day from 46 to 59; the others
            // roll 70 to 160. No insemination follows the calving.
            const int d = calved >= 0 ? calved : m_dice.roll(70, 160);
            calving(d);
            e.push_back({"KG", d - 20});
            *lactation = d;
            break;
        }
        case Kind::Repeat:
            // Two inseminations are each followed by a "GK" of 0, and a third lies 15 to 25 days
            // back with no result yet.
            calving(200);
            insem(140);
            e.push_back({"GK", 100, 0});
            insem(80);
            e.push_back({"GK", 45, 0});
            insem(m_dice.roll(15, 25));
            *lactation = 200;
            break;
        case Kind::Aborted:
            // The "GK" of 1 stands between the insemination and the "AB". Milk still counts from
            // the calving 250 days ago.
            calving(250);
            insem(180);
            e.push_back({"GK", 140, 1});
            e.push_back({"AB", m_dice.roll(5, 20), 0});
            *lactation = 250;
            break;
        case Kind::Ill:
            // The plan has a day for both Ill cows of each 120. Only a call without a day falls
            // through to the Pregnant history, with an illness added there.
            if (calved >= 0) {
                // Ill in her first weeks after calving, not yet bred again.
                calving(calved);
                e.push_back({"HG", m_dice.roll(1, 3), m_dice.roll(3, 10), QStringLiteral("Metritis")});
                *lactation = calved;
                break;
            }
            [[fallthrough]];
        case Kind::Pregnant:
            // With ty = 100 she calved 175 days ago, has "KG" at 121, was inseminated at 100 and
            // has "GK" between 65 and 55. The minimum of 60 keeps that last event at least 15 days
            // in the past.
            ty = m_dice.roll(60, 200);
            calving(ty + 75);
            e.push_back({"KG", ty + 21});
            insem(ty);
            e.push_back({"GK", ty - m_dice.roll(35, 45), 1});
            if (kind == Kind::Ill) {
                static const char* const illnesses[] = {"Mastitis", "Metritis", "Topallık"};
                e.push_back({"HG", m_dice.roll(1, 3), m_dice.roll(3, 10), QString::fromUtf8(illnesses[m_dice.roll(0, 2)])});
            }
            *lactation = ty + 75;
            break;
        case Kind::Dry:
            // The range keeps "KA" 10 to 45 days back, as it lies at ty - 220. `lactation` is left
            // alone, so a dry cow gets no milk records.
            ty = m_dice.roll(230, 265);
            calving(ty + 75);
            insem(ty);
            e.push_back({"GK", ty - 40, 1});
            e.push_back({"KA", ty - 220});
            break;
        case Kind::Inseminated:
            // At most 34 days back, so no "GK" is due: in the other histories it comes 35 days or
            // more after the insemination.
            ty = m_dice.roll(8, 34);
            calving(ty + 70);
            insem(ty);
            *lactation = ty + 70;
            break;
        case Kind::HeiferBred:
            ty = m_dice.roll(20, 150);
            insem(ty);
            // The "GK" comes 40 days after the insemination and is written only once it is at
            // least 6 days old: ty = 46 puts it 6 days back, ty = 45 leaves it out.
            if (ty > 45)
                e.push_back({"GK", ty - 40, 1});
            break;
        case Kind::HeiferHeat:
            e.push_back({"KG", m_dice.roll(3, 9)});
            break;
        case Kind::Heifer:
            e.push_back({"KO", m_dice.roll(10, 40), m_dice.roll(300, 420)});
            break;
        case Kind::Fattening: {
            const int entry = m_dice.roll(120, 180);
            const int weight = m_dice.roll(250, 320);
            e.push_back({"BA", entry, weight});
            // A weighing every 30 days, with 1.1 gained a day in whole numbers. Entry 150 days ago
            // at 300 gives 333 after 30 days and 465 today.
            for (int ago = entry - 30; ago >= 0; ago -= 30)
                e.push_back({"KO", ago, weight + (entry - ago) * 11 / 10});
            break;
        }
        case Kind::HerdBull:
            break;
        case Kind::Weaner:
        case Kind::WeanedCalf: {
            // Weaning falls 60 to 70 days after birth. If the age came from a more recent calving,
            // the result is negative: the loop below does not run and the final filter drops the
            // "SK".
            const int weaned = age - m_dice.roll(60, 70);
            e.push_back({"SK", weaned});
            // The weight is 80 plus 0.8 for each day of life: at 95 days old it is 80 + 76 = 156.
            for (int ago = weaned - 30; ago >= 0; ago -= 30)
                e.push_back({"KO", ago, 80 + (age - ago) * 8 / 10});
            break;
        }
        case Kind::Suckling:
        case Kind::WeanDue:
            // The illness falls on day 20 of life, so calves up to 30 days old are left out, and
            // they spend no roll.
            if (age > 30 && m_dice.roll(0, 3) == 0)
                e.push_back({"HG", age - 20, 5, QStringLiteral("Pnömoni")});
            break;
        }
        // About one cow in six gets a note, 30 to 300 days back.
        if (isCow(kind) && m_dice.roll(0, 5) == 0)
            e.push_back({"DD", m_dice.roll(30, 300), 0, {}, QStringLiteral("Tırnak bakımı yapıldı")});
        // The whole herd's vaccinations and dewormings.
        for (const int ago : {350, 170})
            e.push_back({"AY", ago, 0, QStringLiteral("Şap aşısı")});
        // The same fixed days apply to every animal, and the filter at the end removes those
        // before its birth. A calf of 150 days keeps only the one at 120.
        for (const int ago : {300, 120})
            e.push_back({"DW", ago});
        // A calving comes of an insemination some 280 days before it, which gives its calf a sire.
        std::stable_sort(e.begin(), e.end(),
                         [](const SeedEvent& a, const SeedEvent& b) { return a.daysAgo > b.daysAgo; });
        // True while an insemination stands open, that is, since the last calving. It is only
        // right because the events were just sorted oldest first.
        bool bred = false;
        std::vector<SeedEvent> withSires;
        for (SeedEvent& event : e) {
            const QLatin1StringView cat(event.cat);
            // A first calving 200 days ago gets an insemination at 480. It is placed directly
            // before the calving, possibly behind younger events, so the list is sorted once more
            // below.
            if (cat == QLatin1StringView("DY") && !bred)
                withSires.push_back({"TY", event.daysAgo + 280, 0, sireText()});
            if (cat == QLatin1StringView("TY"))
                bred = true;
            else if (cat == QLatin1StringView("DY"))
                bred = false;
            withSires.push_back(std::move(event));
        }
        e = std::move(withSires);
        // None before birth, none in the future; oldest first.
        std::vector<SeedEvent> kept;
        for (SeedEvent& event : e) {
            // Both ends count: an event on the day of birth or on the seeded day stays.
            if (event.daysAgo >= 0 && event.daysAgo <= age)
                kept.push_back(std::move(event));
        }
        // The sort is stable, so events of the same day keep the order in which they were listed.
        std::stable_sort(kept.begin(), kept.end(),
                         [](const SeedEvent& a, const SeedEvent& b) { return a.daysAgo > b.daysAgo; });
        return kept;
    }

    // Routine events that change no state (dewormings, checks), spread over the animal's part of the past
    // year, until it has `yearEvents` there; oldest first again.
    void addRoutineEvents(std::vector<SeedEvent>& events, int age) const {
        // An animal younger than a year gets its routine events spread over its own age, so none
        // falls before its birth.
        const int span = std::min(age, 365);
        const auto inYear = std::count_if(events.begin(), events.end(),
                                          [](const SeedEvent& e) { return e.daysAgo <= 365; });
        // May be zero or negative, in which case the loop does not run and the division by
        // `missing` is never reached.
        const int missing = m_spec.yearEvents - int(inYear);
        for (int k = 0; k < missing; ++k) {
            // Each event sits in the middle of an equal part of the span: 365 days with 3 missing
            // gives 60, 182 and 304. No roll is used, so `yearEvents` does not change the random
            // part of the herd.
            const int ago = span * (2 * k + 1) / (2 * missing);
            if (k % 2 == 0)
                events.push_back({"DW", ago});
            else
                events.push_back({"DD", ago, 0, {}, QStringLiteral("Rutin kontrol")});
        }
        std::stable_sort(events.begin(), events.end(),
                         [](const SeedEvent& a, const SeedEvent& b) { return a.daysAgo > b.daysAgo; });
    }

    // The ranges of the calves and weaners are repeated in calfAges and have to be changed
    // together. One roll is spent on each animal, even when a calving later replaces the age.
    int ageOf(Kind kind) {
        switch (kind) {
        case Kind::HeiferBred:
        case Kind::HeiferHeat:
        case Kind::Heifer:
            return m_dice.roll(420, 900);
        case Kind::Fattening:
            return m_dice.roll(400, 650);
        case Kind::HerdBull:
            return m_dice.roll(500, 900);
        case Kind::Weaner:
            return m_dice.roll(190, 360);
        case Kind::Suckling:
            return m_dice.roll(5, 50);
        case Kind::WeanDue:
            return m_dice.roll(55, 59);
        case Kind::WeanedCalf:
            return m_dice.roll(80, 180);
        default:
            return m_dice.roll(1100, 2900);
        }
    }

    // The group an animal of this kind joins; one in ten of the young and the bulls stays in none.
    QVariant groupOf(Kind kind, int index) {
        // A null of integer type, so that the animal is stored with no group.
        if (m_groups.empty())
            return QVariant(QMetaType::fromType<qint64>());
        // Cows alternate between slots 0 and 1 by their index. A HerdBull matches no branch and
        // keeps -1, as does each calf or weaner whose index is a multiple of ten.
        int slot = -1;
        if (kind == Kind::Dry)
            slot = 2;
        else if (isCow(kind))
            slot = index % 2;
        else if (kind <= Kind::Heifer)
            slot = 3;
        else if (kind == Kind::Fattening)
            slot = 5;
        else if (kind != Kind::HerdBull && index % 10 != 0)
            slot = 4;
        // With fewer than six groups some slots do not exist: with two groups, dry cows would need
        // slot 2 and get none.
        if (slot < 0 || std::size_t(slot) >= m_groups.size())
            return QVariant(QMetaType::fromType<qint64>());
        // Beyond the demo's six, groups share the animals of their slot.
        std::vector<qint64> candidates;
        // With 13 groups, slot 0 stands for the groups at 0, 6 and 12, and the animal with index
        // 12 goes to the last, as 12 / 6 = 2.
        for (std::size_t g = std::size_t(slot); g < m_groups.size(); g += 6)
            candidates.push_back(m_groups[g]);
        return candidates[std::size_t(index / 6) % candidates.size()];
    }

    // A calving of the last year, with the sire of the insemination it came of.
    struct Calving {
        QString damTag;
        int daysAgo;
        QString sire;
        // Set once a calf is born on it, so that no calving gets two calves.
        bool used = false;
    };

    // The young calves of each 120 animals are born on days rolled first; the fresh, ill and open cows of
    // the same 120 calve on those days, so that every calf of the herd is born on a calving of its dam.
    struct YoungPlan {
        std::vector<int> suckling; // ages of the suckling calves, in the order they are seeded
        std::vector<int> weanDue;
        std::vector<int> fresh, ill, open; // the calving day of each such cow, in the order they are seeded
    };
    // Rolled at the start of each 120, before any of their animals exists, because cow and calf
    // must agree on the day.
    YoungPlan youngPlan() {
        YoungPlan plan;
        for (int n = 0; n < 6; ++n)
            plan.fresh.push_back(n < 3 ? m_dice.roll(5, 14) : m_dice.roll(15, 28));
        for (int n = 0; n < 2; ++n)
            plan.ill.push_back(m_dice.roll(31, 45));
        // Three cows calve in the WeanDue range of 55 to 59 days. The fourth, at 46 to 50,
        // supplies the ninth suckling calf.
        for (int n = 0; n < 3; ++n)
            plan.open.push_back(m_dice.roll(55, 59));
        plan.open.push_back(m_dice.roll(46, 50));
        // 6 fresh, 2 ill and 1 open make the 9 Suckling calves of the mix, and the first three
        // open days serve the 3 WeanDue. In the order of herdMix each dam is seeded before her
        // calf; another order or other shares would break the match.
        plan.suckling = plan.fresh;
        plan.suckling.insert(plan.suckling.end(), plan.ill.begin(), plan.ill.end());
        plan.suckling.push_back(plan.open[3]);
        plan.weanDue.assign(plan.open.begin(), plan.open.begin() + 3);
        return plan;
    }

    static std::pair<int, int> calfAges(Kind kind) {
        switch (kind) {
        case Kind::Weaner:
            return {190, 360};
        case Kind::Suckling:
            return {5, 50};
        case Kind::WeanDue:
            return {55, 59};
        default:
            return {80, 180};
        }
    }

    // The calving a calf of `kind` is born on: the planned day when a cow calved on it, else one in the
    // kind's ages, else any calving of the last year left; none when there is none left.
    Calving* calvingFor(Kind kind, int planned) {
        // The pointer returned leads into m_calvings and holds only until the next push_back, so
        // the caller has to use it at once.
        const auto [low, high] = calfAges(kind);
        std::vector<Calving*> inRange;
        Calving* anyLeft = nullptr;
        for (Calving& calving : m_calvings) {
            if (calving.used)
                continue;
            // When two cows calved on the same day, the first unused one is taken and the next
            // calf gets the other. A `planned` of -1 matches nothing, as no calving lies in the
            // future.
            if (calving.daysAgo == planned)
                return &calving;
            if (calving.daysAgo >= low && calving.daysAgo <= high)
                inRange.push_back(&calving);
            if (!anyLeft && calving.daysAgo >= 5)
                anyLeft = &calving;
        }
        // Only calves without a planned day choose by roll, among the unused calvings within the
        // ages of their kind.
        if (planned < 0 && !inRange.empty())
            return inRange[std::size_t(m_dice.roll(0, int(inRange.size()) - 1))];
        return anyLeft;
    }

    void seedAnimals() {
        const std::vector<Kind> mix = herdMix();
        YoungPlan plan;
        std::map<Kind, int> seen; // of each kind in the current 120
        for (int i = 0; i < m_spec.animals; ++i) {
            const Kind kind = mix[std::size_t(i % 120)];
            // The plan and the ordinals start afresh with each 120 animals, while m_calvings is
            // kept, so later calves can still take calvings left from before.
            if (i % 120 == 0) {
                plan = youngPlan();
                seen.clear();
            }
            const int ordinal = seen[kind]++;
            // Gives -1 past the end of the list: the fifth Open cow has ordinal 4 with only four
            // days planned, and rolls her own.
            const auto plannedOf = [&](const std::vector<int>& days) {
                return std::size_t(ordinal) < days.size() ? days[std::size_t(ordinal)] : -1;
            };
            // The gender is rolled only from Weaner on. Cows and heifers are female, the two bull
            // kinds male, and none of them spends a roll here.
            const bool male = kind == Kind::Fattening || kind == Kind::HerdBull ||
                              ((kind >= Kind::Weaner) && m_dice.roll(0, 1) == 0);
            int age = ageOf(kind);
            // Farm 3 and index 7 give TR03100007. Numbers from 900000 on belong to the archived
            // animals.
            const QString tag = QStringLiteral("TR%1%2").arg(m_spec.farm, 2, 10, QLatin1Char('0')).arg(100000 + i);
            const QString name = male ? QString::fromUtf8(kMaleNames[i % 8])
                                      : QString::fromUtf8(kFemaleNames[i % 18]);
            const QString breed = QString::fromLatin1(kBreeds[m_dice.roll(0, 9)]);
            // Calves of the year are born on a calving of their dam, with that calving's sire.
            QString dam;
            QString sire;
            // Among the age ranges only calves and weaners fall below 366 days. If no calving is
            // left, the animal keeps its rolled age and has no dam or sire.
            if (age < 366) {
                const int planned = kind == Kind::Suckling  ? plannedOf(plan.suckling)
                                    : kind == Kind::WeanDue ? plannedOf(plan.weanDue)
                                                            : -1;
                if (Calving* calving = calvingFor(kind, planned)) {
                    calving->used = true;
                    // The rolled age is replaced, so that the birth date written below is the day
                    // the dam calved.
                    age = calving->daysAgo;
                    dam = calving->damTag;
                    sire = calving->sire;
                }
            }
            const int calved = kind == Kind::Fresh  ? plannedOf(plan.fresh)
                               : kind == Kind::Ill  ? plannedOf(plan.ill)
                               : kind == Kind::Open ? plannedOf(plan.open)
                                                    : -1;
            const qint64 id =
                m_db.run(QStringLiteral(
                             "INSERT INTO animals (farm_id, kupe, kupe_key, name, gender, birth, breed, dam, "
                             "sire, notes, herd_id, status, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "'', ?, 'live', ?)"),
                         {m_spec.farm, tag, tag.toCaseFolded(), name, int(male), day(age), breed,
                          orEmpty(dam), orEmpty(sire), groupOf(kind, i), m_createdAt})
                    .lastInsertId();
            // Stays -1 for kinds without a lactation, which keeps them out of m_milking.
            int lactation = -1;
            QString lastSire;
            std::vector<SeedEvent> events = eventsOf(kind, age, &lactation, calved);
            addRoutineEvents(events, age);
            // The events run from oldest to newest, so at a calving `lastSire` is the sire of the
            // latest insemination before it.
            for (const SeedEvent& event : events) {
                const bool insemination = QLatin1StringView(event.cat) == QLatin1StringView("TY");
                if (insemination)
                    lastSire = event.info;
                // Offers the calving to later calves if it is within a year and its value is not
                // -1.
                if (isCow(kind) && QLatin1StringView(event.cat) == QLatin1StringView("DY") &&
                    event.daysAgo <= 365 && event.deger != -1)
                    m_calvings.push_back({tag, event.daysAgo, lastSire});
                // The hour, 8 to 16, follows from the row id: one animal's events share it, while
                // neighbouring animals differ. `deger2` holds the breed's gestation for
                // inseminations and 0 otherwise.
                m_db.run(QStringLiteral("INSERT INTO events (farm_id, animal_id, cat, date, deger, deger2, info, note, "
                                        "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {m_spec.farm, id, QString::fromLatin1(event.cat), moment(event.daysAgo, 8 + int(id % 9)),
                          event.deger, insemination ? AnimalRules::gestationOf(breed) : 0, orEmpty(event.info), orEmpty(event.note),
                          m_createdAt});
            }
            if (lactation >= 0)
                m_milking.push_back({id, lactation});
        }
    }

    // Runs after seedAnimals, which fills m_milking. Each of the past 365 days gets two milkings,
    // and the seeded day itself gets none.
    void seedMilk() {
        // Amounts and prices in hundredths, as the milk tables keep them; the incomes are their products.
        const int cows = int(m_milking.size());
        constexpr qint64 kRetailPrice = 2500;
        constexpr qint64 kWholesalePrice = 1650;
        for (int ago = 365; ago >= 1; --ago) {
            for (const char* period : {"m", "e"}) {
                const qint64 milked = qint64(cows) * (1300 + m_dice.roll(0, 200));
                const qint64 unused = m_dice.roll(0, 60) * 10;
                const qint64 calves = 1000 + m_dice.roll(0, 40) * 10;
                const qint64 retail = 1000 + m_dice.roll(0, 10) * 100;
                // What is left after the other uses is sold wholesale; the lower bound of 0 covers
                // herds too small to fill those uses.
                const qint64 wholesale = std::max<qint64>(0, milked - unused - calves - retail);
                // Retail amounts are multiples of 100, so the division is exact: 15.00 litres at
                // 25.00 is 1500 * 2500 / 100 = 37500, or 375.00.
                const qint64 rgelir = retail * kRetailPrice / 100;
                // Adding 50 rounds to the nearest hundredth: 10.01 litres at 16.50 is 165.165 and
                // is stored as 16517.
                const qint64 wgelir = (wholesale * kWholesalePrice + 50) / 100;
                const qint64 milkId =
                    m_db.run(QStringLiteral("INSERT INTO total_milk (farm_id, mdate, period, cows, birim, milked, unused, "
                                            "calves, rsold, wsold, rprice, wprice, rgelir, wgelir, created_at) VALUES "
                                            "(?, ?, ?, ?, 'lt', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {m_spec.farm, day(ago), QString::fromLatin1(period), cows, milked, unused, calves, retail,
                              wholesale, kRetailPrice, kWholesalePrice, rgelir, wgelir, m_createdAt})
                        .lastInsertId();
                // The notes a save of the record writes.
                const QString lt = QStringLiteral("lt");
                // finance() expects whole currency units and multiplies by 100 itself, hence the
                // division. Both incomes carry the id of the milk record, told apart by "r" and
                // "w".
                finance("gelir", rgelir / 100.0, QStringLiteral("retail_milk_sale"), ago, 1, "cash", milkId, "r", {},
                        milkSaleNote(retail, lt, kRetailPrice));
                finance("gelir", wgelir / 100.0, QStringLiteral("wholesale_milk_sale"), ago, 1, "cash", milkId, "w", {},
                        milkSaleNote(wholesale, lt, kWholesalePrice));
            }
        }
        // A cow gives 10 to 13 litres a milking, the dairy 13 to 15 a cow: the cows' records of a milking
        // never add up to more than the dairy milked.
        for (const auto& [animal, lactation] : m_milking) {
            // A cow has no milk before her latest calving: with 30 days asked for and a calving 10
            // days ago, the records run from day 10 to day 1.
            for (int ago = std::min(m_spec.cowMilkDays, lactation); ago >= 1; --ago) {
                for (const char* period : {"m", "e"}) {
                    m_db.run(QStringLiteral("INSERT INTO cow_milk (farm_id, animal_id, mdate, period, milk, birim) "
                                            "VALUES (?, ?, ?, ?, ?, 'lt')"),
                             {m_spec.farm, animal, day(ago), QString::fromLatin1(period),
                              qint64(1000 + m_dice.roll(0, 30) * 10)});
                }
            }
        }
    }

    // `amount` is in whole units and is rounded to hundredths. For a negative `daysAgo` the first
    // date is held at the seeded day while the second lies ahead: -30 gives today and 30 days from
    // now. Absent links are stored as typed nulls.
    void finance(const char* type, double amount, const QString& cat, int daysAgo, int paid, const char* method,
                 QVariant milkId = {}, const char* milkKind = nullptr, QVariant plan = {},
                 const QString& notes = QStringLiteral("")) {
        m_db.run(QStringLiteral("INSERT INTO fin_items (farm_id, type, tutar, cat, notes, gdate, pdate, method, paid, "
                                "plan_id, milk_id, milk_kind, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {m_spec.farm, QString::fromLatin1(type), qRound64(amount * 100.0), cat, notes, day(std::max(daysAgo, 0)),
                  day(daysAgo), QString::fromLatin1(method), paid,
                  plan.isValid() ? plan : QVariant(QMetaType::fromType<qint64>()),
                  milkId.isValid() ? milkId : QVariant(QMetaType::fromType<qint64>()),
                  milkKind ? QVariant(QString::fromLatin1(milkKind)) : QVariant(QMetaType::fromType<QString>()),
                  m_createdAt});
    }

    void seedFinance() {
        // Monthly costs of the past year; the latest two feed bills are still open.
        for (int month = 0; month < 12; ++month) {
            // Months are 30 days long. The oldest entry, month 11 with 8 days added, lies 343 days
            // back, so all monthly costs stay within the year.
            const int ago = 5 + 30 * month;
            // Each call here contains one roll at most, since the order in which function
            // arguments are evaluated is not fixed.
            finance("gider", 45000 + m_dice.roll(0, 10000), QStringLiteral("Yem"), ago, month < 2 ? 0 : 1,
                    month < 2 ? "vade" : "cash");
            finance("gider", 3500 + m_dice.roll(0, 1500), QStringLiteral("Elektrik"), ago + 3, 1, "cash");
            finance("gider", 4000 + m_dice.roll(0, 2000), QStringLiteral("Yakıt"), ago + 8, 1, "card");
            finance("gider", 30000, QStringLiteral("İşçilik"), ago + 1, 1, "cash");
            if (month % 2 == 0)
                finance("gider", 2500 + m_dice.roll(0, 3000), QStringLiteral("Veteriner"), ago + 12, 1, "cash");
            if (month % 3 == 1)
                finance("gider", 1500 + m_dice.roll(0, 1500), QStringLiteral("İlaç"), ago + 15, 1, "cash");
            if (month % 3 == 0)
                finance("gider", 6000 + m_dice.roll(0, 2000), QStringLiteral("Tohum (sperma)"), ago + 20, 1, "cash");
            if (month % 4 == 2)
                finance("gelir", 15000 + m_dice.roll(0, 10000), QStringLiteral("Buzağı satışı"), ago + 10, 1, "cash");
        }
        finance("gelir", 42000, QStringLiteral("Destek ödemesi"), 40, 1, "cash");
        finance("gelir", 38000, QStringLiteral("Destek ödemesi"), 220, 1, "cash");
        // A milking machine in nine monthly instalments: the past ones paid, the future ones open.
        for (int k = 0; k < 9; ++k) {
            // Runs from 150 days ago to 90 days ahead. Five instalments are paid; the one due on
            // the seeded day counts as open, like the three after it. All nine share a plan id,
            // 3001 for farm 3.
            const int ago = 150 - 30 * k;
            finance("gider", 25000, QStringLiteral("Ekipman"), ago, ago > 0 ? 1 : 0, "taksit", {}, nullptr,
                    QVariant(qint64(m_spec.farm * 1000 + 1)));
        }
        static const char* const cats[] = {"Yem", "Veteriner", "İlaç", "Yakıt", "Elektrik", "İşçilik"};
        // Spread evenly over the year: with 100 entries, number 50 lies 182 days back. Every fifth
        // is an income and every seventh is unpaid.
        for (int k = 0; k < m_spec.extraFinance; ++k) {
            const bool income = k % 5 == 0;
            finance(income ? "gelir" : "gider", 500 + m_dice.roll(0, 20000),
                    income ? QStringLiteral("Hayvan satışı") : QString::fromUtf8(cats[k % 6]),
                    k * 365 / std::max(1, m_spec.extraFinance), k % 7 == 0 ? 0 : 1, k % 7 == 0 ? "vade" : "cash");
        }
    }

    void seedArchives() {
        struct Gone {
            int daysAgo;
            const char* reason;
        };
        // Five within the last year (two of them days ago), three older.
        const Gone gone[] = {{2, "dis_sold"},    {9, "dis_died"},    {90, "dis_culled"}, {200, "dis_sold"},
                             {330, "dis_sold"},  {420, "dis_culled"}, {560, "dis_lost"},  {700, "dis_died"}};
        int serial = 0;
        for (const Gone& g : gone) {
            // `serial` is raised here, so the rest of the loop sees it one higher: the first
            // animal has tag number 900000 but serial 1. No rolls are used for the archives.
            const QString tag = QStringLiteral("TR%1%2").arg(m_spec.farm, 2, 10, QLatin1Char('0')).arg(900000 + serial++);
            const qint64 id =
                m_db.run(QStringLiteral("INSERT INTO animals (farm_id, kupe, kupe_key, name, gender, birth, breed, "
                                        "status, dis_date, dis_reason, dis_notes, created_at) VALUES (?, ?, ?, ?, 0, ?, "
                                        "'Holstein', 'disposed', ?, ?, '', ?)"),
                         {m_spec.farm, tag, tag.toCaseFolded(), QString::fromUtf8(kFemaleNames[serial % 18]),
                          day(g.daysAgo + 2000), day(g.daysAgo), QString::fromLatin1(g.reason), m_createdAt})
                    .lastInsertId();
            // What the archive shows of its life in the herd: its last calving and a vaccination.
            const std::tuple<const char*, int, int, const char*> events[] = {
                {"DY", g.daysAgo + 200, serial % 3 - 1, ""}, {"AY", g.daysAgo + 40, 0, "Şap"}};
            for (const auto& [cat, ago, deger, info] : events)
                m_db.run(QStringLiteral("INSERT INTO events (farm_id, animal_id, cat, date, deger, deger2, info, note, "
                                        "created_at) VALUES (?, ?, ?, ?, ?, 0, ?, '', ?)"),
                         {m_spec.farm, id, QString::fromLatin1(cat), moment(ago, 9), deger, QString::fromUtf8(info),
                          m_createdAt});
            // Only sales within the last year bring an income: those 2, 200 and 330 days ago, with
            // serials 1, 4 and 5, give 56000, 59000 and 60000.
            if (QLatin1StringView(g.reason) == QLatin1StringView("dis_sold") && g.daysAgo < 365)
                finance("gelir", 55000 + 1000 * serial, QStringLiteral("Hayvan satışı"), g.daysAgo, 1, "cash");
        }
        // One more animal in status 'deleted', removed at noon the day before, with a number well
        // away from the archived ones.
        const QString tag = QStringLiteral("TR%1%2").arg(m_spec.farm, 2, 10, QLatin1Char('0')).arg(990000);
        m_db.run(QStringLiteral("INSERT INTO animals (farm_id, kupe, kupe_key, name, gender, birth, breed, status, "
                                "deleted_at, created_at) VALUES (?, ?, ?, 'Silinen', 1, ?, 'Holstein', 'deleted', ?, ?)"),
                 {m_spec.farm, tag, tag.toCaseFolded(), day(400), moment(1, 12), m_createdAt});
    }

    void seedFarmExtras() {
        const auto rule = [this](const char* type, const char* cat, const char* title, const char* text, int days) {
            m_db.run(QStringLiteral("INSERT INTO farm_rules (farm_id, type, cat, title, text, days, created_at, "
                                    "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {m_spec.farm, QString::fromLatin1(type), QString::fromLatin1(cat), QString::fromUtf8(title),
                      QString::fromUtf8(text), days, m_createdAt, m_createdAt});
        };
        rule("afterDY", "DY", "Doğum sonrası kontrol", "Rahim ve meme kontrolü yapınız", 10);
        rule("afterBirth", "", "Buzağı aşısı", "İlk aşı zamanı", 30);
        const std::pair<const char*, int> tasks[] = {
            {"Yem siparişi ver", 1}, {"Veteriner ziyareti", 3}, {"Süt tankı bakımı", 5}};
        for (const auto& [title, inDays] : tasks) {
            const QString due = dateText(m_spec.day.addDays(inDays));
            // Animal 0 marks a task of the farm itself, shown to all users. It starts and ends on
            // the same day.
            m_db.run(QStringLiteral("INSERT INTO reminders (farm_id, animal_id, kind, title, text, start, \"end\", "
                                    "\"user\", created_at) VALUES (?, 0, 'task', ?, ?, ?, ?, 'all', ?)"),
                     {m_spec.farm, QString::fromUtf8(title), QString::fromUtf8(title), due, due, m_createdAt});
        }
    }

    Database& m_db;
    // Held by reference, so the spec must outlive the seeder.
    const HerdSeedSpec& m_spec;
    Dice m_dice;
    QString m_createdAt;
    // In order of creation; groupOf picks from it by slot.
    std::vector<qint64> m_groups;
    QStringList m_sireTexts;
    std::vector<std::pair<qint64, int>> m_milking; // animal, days since its lactation start
    std::vector<Calving> m_calvings;               // of the last year, live births only
};

} // namespace

// Call it once per farm: nothing is cleared first, and a second run would insert the same tags
// again. No transaction is opened here, so all-or-nothing seeding is up to the caller.
void seedHerd(Database& db, const HerdSeedSpec& spec) {
    HerdSeeder(db, spec).run();
}

} // namespace velbrook::service
