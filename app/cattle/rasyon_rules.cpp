/*
 * Grades saved rations against an animal, decides whether kept downloads may still serve, and
 * writes amounts for display. The functions hold no state: the current day, language and locale
 * come in as arguments. verdict() yields the grade that the colour, icon and key functions
 * translate for QML. keptCatalogue() checks the age first and leaves the parsing to
 * keptCatalogueOfAnyAge().
 */
#include "rasyon_rules.h"

#include "summary_rules.h"

#include <cmath>

RasyonSelectable::Value RasyonRules::verdict(const SavedRasyon& rasyon, int kilo, RasyonType::Value rasType) {
    if (!rasyon.type || *rasyon.type != rasType)
        return RasyonSelectable::degil;
    // For a target of 500, an animal of 450 gives 1.11 and is uygun, while one of 400 gives 1.25
    // and is mumkun. Without a target, the 1.0 puts ordinary weights far below 0.9.
    const double target = rasyon.rasfor && rasyon.rasfor->bw ? double(*rasyon.rasfor->bw) : 1.0;
    if (kilo == 0)
        return RasyonSelectable::mumkun;
    const double ratio = target / double(kilo);
    return ratio > 0.9 && ratio < 1.18 ? RasyonSelectable::uygun : RasyonSelectable::mumkun;
}

QColor RasyonRules::verdictColor(int verdict) {
    QColor color;
    switch (verdict) {
    case RasyonSelectable::uygun:
        color = QColor(0xFF38ADA9);
        break;
    case RasyonSelectable::degil:
        color = QColor(0xFFE55039);
        break;
    default:
        color = QColor(0xFFFA983A);
        break;
    }
    // Replaces the full opacity given in the constants above.
    color.setAlphaF(0.6f);
    return color;
}

QString RasyonRules::verdictIcon(int verdict) {
    return verdict == RasyonSelectable::degil ? QStringLiteral("close") : QStringLiteral("check");
}

QString RasyonRules::typeIcon(int rasType) {
    switch (rasType) {
    case RasyonType::sagmal:
        return QStringLiteral("assets/icons/drm_sagmal_inek.png");
    case RasyonType::kuru:
        return QStringLiteral("assets/icons/drm_kuru_inek.png");
    case RasyonType::duve:
        return QStringLiteral("assets/icons/ic_duve.png");
    case RasyonType::besi:
        return QStringLiteral("assets/icons/drm_besi.png");
    default:
        return {};
    }
}

QString RasyonRules::verdictKey(int verdict) {
    return RasyonSelectable::labelKey(RasyonSelectable::Value(verdict));
}

std::optional<QList<YemItem>> RasyonRules::keptCatalogue(const QString& text, const QString& storedDay,
                                                         const QString& storedLanguage, QDate today,
                                                         const QString& language) {
    const QDate day = QDate::fromString(storedDay, Qt::ISODate);
    if (!day.isValid() || storedLanguage != language)
        return std::nullopt;
    // A catalogue fetched on Monday serves through Thursday (age 3) but not on Friday (age 4). A
    // negative age means the stored day lies after today, as when the clock was set back.
    const qint64 age = day.daysTo(today);
    if (age < 0 || age > kCatalogueDays)
        return std::nullopt;
    return keptCatalogueOfAnyAge(text, storedLanguage, language);
}

std::optional<QList<YemItem>> RasyonRules::keptCatalogueOfAnyAge(const QString& text,
                                                                 const QString& storedLanguage,
                                                                 const QString& language) {
    if (storedLanguage != language)
        return std::nullopt;
    const std::optional<FeedListModel> kept = FeedListModel::fromJsonString(text);
    if (!kept || kept->feedlist.isEmpty())
        return std::nullopt;
    return kept->feedlist;
}

bool RasyonRules::stockIsCurrent(const QString& storedDay, QDate today) {
    return QDate::fromString(storedDay, Qt::ISODate) == today;
}

QString RasyonRules::feedAmountText(double mik, int count, const QLocale& locale) {
    const auto kg = [&locale](double value) -> QString {
        return locale.toString(value, 'f', 1) + QStringLiteral(" kg");
    };
    QString text = kg(mik);
    // The total comes from the unrounded amount: 0.34 for 3 animals reads "0.3 kg x3 = 1.0 kg",
    // not 0.9.
    if (count > 1)
        text += QStringLiteral(" x") + QString::number(count) + QStringLiteral(" = ") + kg(count * mik);
    return text;
}

QString RasyonRules::money(double amount, const QString& currency, const QLocale& locale) {
    // Only the locale's name is passed on, so options set on the QLocale object do not reach the
    // formatting.
    return SummaryRules::money(amount, locale.name(), currency);
}
