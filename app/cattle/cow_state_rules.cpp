/*
 * Works out the state cards of one animal's detail pane and the figures for its weight series and
 * ration. The functions compute from the CowFacts they are given, and take today's date from
 * refTime and not from the clock, so the same facts give the same day counts. stateCard leads the
 * text side: it finds the icon, then asks stateTitle and bilgiText, which picks the explanation
 * for the code. On the figures side rasyonInfo combines age, breed, class and events into the
 * ration input. The events must be ordered newest first, as sagmalBilgi stops at the first match.
 */
#include "cow_state_rules.h"

#include "date_extensions.h"
#include "event_days.h"
#include "localization.h"
#include "localization_ext.h"
#include "number_texts.h"
#include "stored_user_settings.h"
#include "string_extensions.h"

#include <cmath>

namespace {

QString tr_(const char* key) {
    return Localization::instance().translate(QString::fromLatin1(key));
}

QString fill(const char* key, const QString& value) {
    return LocalizationExt::localizeWith(QString::fromLatin1(key), {value});
}

using EventDays::dayOf;
using EventDays::daysSince;
using EventDays::latest;

QString shortDate(const QDate& day) {
    return DateExtensions::locDateStr(QDateTime(day, QTime(0, 0)));
}

// The date comes from the list row and not from the events, so without a row there is no expected
// calving.
std::optional<QDate> expectedCalving(const CowFacts& facts) {
    if (!facts.row)
        return std::nullopt;
    return dayOf(facts.row->calving);
}

bool pregnant(const CowFacts& facts) {
    return facts.row && facts.row->gebe == 1;
}

// The breed prefixes are compared case-sensitively in lower case, so a breed must pass through
// here first: "JERSEY" becomes "jersey" and then matches "jers".
QString breedKey(const QString& breed) {
    return breed.toLower();
}

bool startsWith(const QString& breed, const char* prefix) {
    return breed.startsWith(QLatin1StringView(prefix));
}

} // namespace

CowRuleSettings CowRuleSettings::stored() {
    const UserSettings stored = StoredUserSettings::read();
    CowRuleSettings settings;
    settings.dryCowDays = stored.dryday;
    settings.units = stored.units;
    return settings;
}

namespace CowStateRules {

// Only the icon decides whether there is a card; a code without an explanation still gets one,
// with an empty text. The weight is worked out for code 12 alone, whose title shows it.
std::optional<CowStateData> stateCard(const CowFacts& facts, int code, const CowRuleSettings& settings) {
    const std::optional<ResIcon> icon = code > 0 ? ListCow::getIcon(code) : std::nullopt;
    if (!icon)
        return std::nullopt;
    CowStateData card;
    card.icon = icon->icon;
    card.title =
        stateTitle(code, code == 12 ? CowFigures::weightText(facts.events, settings.units) : QString());
    card.text = bilgiText(facts, code, settings).value_or(QString());
    return card;
}

// The position in the table is the state code, so an entry must not be moved or removed. Codes 6,
// 7, 8 and 15 share one title, and 20 or more gives an empty string. The weight is appended
// directly, with no space added here.
QString stateTitle(int code, const QString& weightText) {
    static const char* const keys[] = {
        "",
        "iconstat_fresh_title",
        "iconstat_abort_title",
        "iconstat_notgebe_title",
        "iconstat_hasta_title",
        "iconstat_kizgin_title",
        "iconstat_gebe_title",
        "iconstat_gebe_title",
        "iconstat_gebe_title",
        "iconstat_kuru_title",
        "iconstat_asi_title",
        "iconstat_sutkes_title",
        "iconstat_tarti_title",
        "iconstat_sagmal_title",
        "iconstat_sutbuz_title",
        "iconstat_gebe_title",
        "iconstat_opencow_title",
        "iconstat_repeater_title",
        "iconstat_postpartum_title",
        "durumBA",
    };
    if (code < 1 || code >= int(std::size(keys)))
        return {};
    const QString title = tr_(keys[code]);
    return code == 12 ? title + weightText : title;
}

// None means that the code has no explanation in this situation, as for code 5 in an animal that
// is not pregnant. A text function may still return an empty string when its dates are missing.
std::optional<QString> bilgiText(const CowFacts& facts, int code, const CowRuleSettings& settings) {
    switch (code) {
    case 5:
        return pregnant(facts) ? std::optional<QString>(kizginGebeBilgi(facts)) : std::nullopt;
    case 6:
    case 7:
    case 8:
    case 9:
    case 15:
        return gebelikBilgi(facts);
    case 13:
        return sagmalBilgi(facts, settings.dryCowDays);
    case 17:
        return repeatBreederBilgi(facts);
    case 18:
        return tr_("iconstat_postpartum_text");
    default:
        return std::nullopt;
    }
}

// Needs both a readable insemination day and an expected calving, else the text is empty.
// Inseminated on 1 March and due on 6 December, the animal on 1 December is 275 days pregnant with
// 5 days left. On the due day the countdown says today, and three days later it passes 3, not -3,
// to the overdue text.
QString gebelikBilgi(const CowFacts& facts) {
    const CowEvent* insemination = latest(facts.events, EventCat::TY);
    if (!insemination)
        return {};
    const std::optional<QDate> inseminated = dayOf(insemination->date);
    const std::optional<QDate> calving = expectedCalving(facts);
    if (!inseminated || !calving)
        return {};
    const QDate today = facts.refTime.date();
    const qint64 pregnantDays = inseminated->daysTo(today);
    const qint64 left = today.daysTo(*calving);
    const QString countdown = left > 0    ? fill("detay_toast_sonra", NumberTexts::decimal(double(left), 0))
                              : left == 0 ? tr_("detay_toast_bugun")
                                          : fill("detay_toast_gecti", NumberTexts::decimal(double(-left), 0));
    return fill("detay_toast_tohumtrh", shortDate(*inseminated)) + QLatin1Char(' ') +
           fill("detay_toast_gebesure", NumberTexts::decimal(double(pregnantDays), 0)) + QLatin1Char('\n') +
           fill("detay_toast_dogurmatrh", shortDate(*calving)) + QStringLiteral("\n(") + countdown +
           QLatin1Char(')');
}

QString kizginGebeBilgi(const CowFacts& facts) {
    const std::optional<int> days = daysSince(latest(facts.events, EventCat::TY), facts.refTime);
    return days ? fill("detay_toast_gebekizgin", NumberTexts::decimal(double(*days), 0)) : QString();
}

// A pregnant animal gets the same text as in kizginGebeBilgi, with the days since insemination.
// Without a day count, or when not pregnant, the general text is used.
QString repeatBreederBilgi(const CowFacts& facts) {
    if (pregnant(facts)) {
        if (const std::optional<int> days = daysSince(latest(facts.events, EventCat::TY), facts.refTime))
            return fill("detay_toast_gebekizgin", NumberTexts::decimal(double(*days), 0));
    }
    return tr_("iconstat_repeater_text");
}

QString sagmalBilgi(const CowFacts& facts, int dryCowDays) {
    const CowEvent* start = nullptr;
    // As the events run newest first, the first match is the latest start of milking: a DY event,
    // or an AB event whose deger is 1. An AB event with another value is passed over.
    for (const CowEvent& event : facts.events) {
        if (event.cat == EventCat::DY || (event.cat == EventCat::AB && event.deger == 1)) {
            start = &event;
            break;
        }
    }
    const std::optional<int> dim = daysSince(start, facts.refTime);
    if (!dim)
        return {};
    const QString warning = QStringLiteral("**") + tr_("detay_toast_sagmal_geciyor") + QStringLiteral("**");
    constexpr int kLongLactationDays = 91;
    QString text = fill("detay_toast_sagmaltitle", NumberTexts::decimal(double(*dim), 0)) + QLatin1Char('\n');
    const CowEvent* insemination = latest(facts.events, EventCat::TY);
    if (!insemination)
        return text;
    const std::optional<QDate> inseminated = dayOf(insemination->date);
    // If the insemination has no readable day, it cannot be compared with the start, so the days
    // in milk alone decide on the warning.
    if (!inseminated)
        return *dim > kLongLactationDays ? text + warning : text;
    if (pregnant(facts)) {
        const std::optional<QDate> calving = expectedCalving(facts);
        if (!calving)
            return text;
        // With calving on 30 June and 60 dry days, drying off falls on 1 May; on 21 April the text
        // says 10 days. The day itself still counts, with 0, but once it has passed only the days
        // in milk are shown.
        const QDate dryOff = calving->addDays(-dryCowDays);
        const qint64 ahead = facts.refTime.date().daysTo(dryOff);
        if (ahead >= 0)
            text += tr_("detay_toast_sagmal_sonu") + shortDate(dryOff) + QStringLiteral("\n(") +
                    NumberTexts::decimal(double(ahead), 0) + QLatin1Char(' ') + tr_("detay_toast_days_later") +
                    QLatin1Char(')');
        return text;
    }
    // Not pregnant: long in milk with no insemination since the lactation started.
    const std::optional<QDate> started = dayOf(start->date);
    // The limit is exclusive, so day 92 is the first that can warn. An insemination on the very
    // day milking started does not count as earlier and prevents the warning.
    if (*dim > kLongLactationDays && started && *inseminated < *started)
        text += warning;
    return text;
}

} // namespace CowStateRules

namespace CowFigures {

bool hasBesi(const QList<CowEvent>& events) {
    return latest(events, EventCat::BA) != nullptr;
}

// Born in November 2023 and seen in February 2025: 12 * 2 + (2 - 11) = 15 months. The month
// difference may be negative, which the year part makes up for.
std::optional<int> ageInMonths(const CowFacts& facts) {
    const std::optional<QDate> birth = facts.detay.birth ? dayOf(*facts.detay.birth) : std::nullopt;
    if (!birth)
        return std::nullopt;
    const QDate today = facts.refTime.date();
    return 12 * (today.year() - birth->year()) + (today.month() - birth->month());
}

// The cheap answers come first, and the events are searched only for an older animal or one
// without a birth date. An age of 13 months still counts as young. A weighing must be later than
// 120 days ago, so one of 119 days counts and one of exactly 120 does not.
bool showsKiloSeries(const CowFacts& facts) {
    if (hasBesi(facts.events) || facts.detay.gender == Gender::male)
        return true;
    constexpr int kYoungMonths = 13;
    constexpr int kRecentWeighingDays = 120;
    const std::optional<int> months = ageInMonths(facts);
    if (months && *months <= kYoungMonths)
        return true;
    const QDate since = facts.refTime.date().addDays(-kRecentWeighingDays);
    for (const CowEvent& event : facts.events) {
        if (event.cat != EventCat::KO)
            continue;
        const std::optional<QDate> day = dayOf(event.date);
        if (day && *day > since)
            return true;
    }
    return false;
}

// Classes up to 3 never get the sections and class 5 gets them at whatever age. The rest need a
// known birth date at least 25 days back.
bool getsCalvesAndMilk(const CowFacts& facts) {
    if (!facts.row || facts.row->snf <= 3)
        return false;
    if (facts.row->snf == 5)
        return true;
    constexpr int kMinAgeDays = 25;
    const std::optional<QDate> birth = facts.detay.birth ? dayOf(*facts.detay.birth) : std::nullopt;
    return birth && birth->daysTo(facts.refTime.date()) >= kMinAgeDays;
}

// Events hold kilograms, and only the shown text is converted: 450 becomes 992.079 and is rounded
// to "992 Lbs". Without a weighing the text is 0 with the chosen unit.
QString weightText(const QList<CowEvent>& events, const QString& units) {
    const CowEvent* weighing = latest(events, EventCat::KO);
    qint64 weight = weighing ? weighing->deger : 0;
    const bool imperial = units == QLatin1StringView("birim_imperial");
    constexpr double kPoundsPerKilogram = 2.20462;
    if (weight > 0 && imperial)
        weight = std::lround(double(weight) * kPoundsPerKilogram);
    return NumberTexts::decimal(double(weight), 0) + (imperial ? QStringLiteral(" Lbs") : QStringLiteral(" Kg"));
}

// The column follows the age: up to 23 months the first, 24 to 29 the second, from 30 the third. A
// "Simental" of 29 months gives 500, and a breed that matches neither prefix uses the last table.
int inekKiloTahmin(const QString& breed, int months) {
    const QString b = breedKey(breed);
    const int column = months < 24 ? 0 : months <= 29 ? 1 : 2;
    static constexpr int simental[] = {450, 500, 590};
    static constexpr int jersey[] = {400, 420, 440};
    static constexpr int other[] = {430, 490, 550};
    if (startsWith(b, "simen"))
        return simental[column];
    if (startsWith(b, "jers"))
        return jersey[column];
    return other[column];
}

int duveKiloTahmin(const QString& breed) {
    const QString b = breedKey(breed);
    if (startsWith(b, "simen"))
        return 390;
    if (startsWith(b, "jers"))
        return 320;
    return 380;
}

// Here and in sutYagOran the prefix "mont" shares the values of "simen"; in the two weight
// estimates it falls under the other breeds.
int inekSutVerim(const QString& breed) {
    const QString b = breedKey(breed);
    if (startsWith(b, "simen") || startsWith(b, "mont"))
        return 20;
    if (startsWith(b, "jers"))
        return 14;
    return 25;
}

double sutYagOran(const QString& breed) {
    const QString b = breedKey(breed);
    if (startsWith(b, "simen") || startsWith(b, "mont"))
        return 4.0;
    if (startsWith(b, "jers"))
        return 5.0;
    return 3.7;
}

// Starts as a fattening ration, and the class then sets the weight and, where it applies, another
// ration type. Fields that a branch does not set keep their initial values in CowInfoRasyon.
CowInfoRasyon rasyonInfo(const CowFacts& facts) {
    constexpr int kNoBirthMonths = 30;
    constexpr int kLongestCountDays = 295;
    // Without a birth date the animal counts as 30 months old, which gives w0 = 400 and the oldest
    // column in inekKiloTahmin.
    const int m = ageInMonths(facts).value_or(kNoBirthMonths);
    const int w0 = m <= 7 ? 250 : m <= 11 ? 350 : 400;
    const QString& breed = facts.detay.breed;
    // A count above 295 days is treated like a missing event and becomes 0; it is not capped at
    // 295.
    const auto countedDays = [&facts](EventCat::Value cat) {
        const std::optional<int> days = daysSince(latest(facts.events, cat), facts.refTime);
        return days && *days <= kLongestCountDays ? *days : 0;
    };
    // Adds the expected gain since the last weighing. With 300 kg and a factor of 0.75, 20 days
    // give 315; after 50 days only 30 are counted, so 22.5 is cut to 22 and the result is 322.
    // Without a weighing w0 stands in, and if no day count is available one day is used, which
    // adds nothing at factors below 1.
    const auto weighed = [&facts, w0](double factor) {
        const CowEvent* weighing = latest(facts.events, EventCat::KO);
        if (!weighing)
            return w0;
        const int d = daysSince(weighing, facts.refTime).value_or(1);
        constexpr int kFreshWeighingDays = 35;
        constexpr int kStaleGainDays = 30;
        const int counted = d <= kFreshWeighingDays ? d : kStaleGainDays;
        return weighing->deger + int(std::trunc(counted * factor));
    };

    CowInfoRasyon info;
    info.hayId = facts.detay.hid;
    info.yas = m;
    info.rasType = RasyonType::besi;
    // A missing row gives class 0 and so the default branch; that is why case 5 can read facts.row
    // without testing it.
    const int snf = facts.row ? facts.row->snf : 0;
    switch (snf) {
    case 5:
        info.kilo = inekKiloTahmin(breed, m);
        // Fattening is tested before the dry state, so a fattened cow keeps the besi ration even
        // when code 9 is one of her two states. Only a milking cow gets milk, fat and days in
        // milk.
        if (facts.isBesi) {
            info.artis = 500;
        } else if (facts.row->res1 == 9 || facts.row->res2 == 9) {
            info.rasType = RasyonType::kuru;
        } else {
            info.rasType = RasyonType::sagmal;
            info.milk = inekSutVerim(breed);
            info.yag = sutYagOran(breed);
            info.dim = countedDays(EventCat::DY);
        }
        break;
    case 4:
        info.kilo = duveKiloTahmin(breed);
        if (facts.isBesi) {
            info.artis = 700;
        } else {
            info.artis = 850;
            info.rasType = RasyonType::duve;
            info.gebe = countedDays(EventCat::TY);
        }
        break;
    case 3:
        info.kilo = weighed(0.75);
        info.artis = 1200;
        break;
    case 2:
        info.kilo = weighed(0.6);
        info.artis = facts.detay.gender == Gender::male ? 1100 : 850;
        break;
    // Other classes take the weight from age alone; their weighings are not used.
    default:
        info.kilo = w0;
        info.artis = 850;
        break;
    }
    return info;
}

} // namespace CowFigures
