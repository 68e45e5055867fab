#include "rasyon_rules.h"

#include "app_storage.h"
#include "localization.h"

#include <cmath>

RasyonSelectable::Value RasyonRules::verdict(const SavedRasyon& rasyon, int kilo, RasyonType::Value rasType) {
    if (!rasyon.type || *rasyon.type != rasType)
        return RasyonSelectable::degil;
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
    color.setAlphaF(0.6f);
    return color;
}

QString RasyonRules::verdictIcon(int verdict) {
    return verdict == RasyonSelectable::degil ? QStringLiteral("close") : QStringLiteral("check");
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
    const qint64 age = day.daysTo(today);
    if (age < 0 || age > kCatalogueDays)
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
    const auto kg = [&locale](double value) -> QString { return locale.toString(value, 'f', 1) + QStringLiteral(" kg"); };
    QString text = kg(mik);
    if (count > 1)
        text += QStringLiteral(" x") + QString::number(count) + QStringLiteral(" = ") + kg(count * mik);
    return text;
}

QString RasyonRules::money(double amount, const QString& currency, const QLocale& locale) {
    const QString number = locale.toString(std::abs(amount), 'f', 2);
    const bool codeFirst = locale.toCurrencyString(1.0, currency).startsWith(currency);
    const QString text = codeFirst ? currency + QChar(0x00A0) + number : number + QChar(0x00A0) + currency;
    return amount < 0 ? locale.negativeSign() + text : text;
}

QString RasyonRules::farmCurrency() {
    const QString fallback = QStringLiteral("TRY");
    if (!AppStorage::isInitialised())
        return fallback;
    const QString kept = AppStorage::readString(QStringLiteral("user_currency"), fallback).value_or(fallback);
    return kept.isEmpty() ? fallback : kept;
}
