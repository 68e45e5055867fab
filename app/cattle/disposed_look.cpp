#include "disposed_look.h"

#include "app_storage.h"
#include "clock.h"
#include "cow_list_look.h"
#include "date_extensions.h"
#include "event_records.h"
#include "string_extensions.h"

#include <QVariantMap>
#include <algorithm>
#include <array>
#include <cmath>

QColor DisposedLook::sliceColor(int index) {
    // Blue, red, green, orange, purple, teal, amber.
    static const std::array<QColor, 7> palette{QColor(0xFF2196F3), QColor(0xFFF44336), QColor(0xFF4CAF50),
                                               QColor(0xFFFF9800), QColor(0xFF9C27B0), QColor(0xFF009688),
                                               QColor(0xFFFFC107)};
    return palette[std::size_t(((index % 7) + 7) % 7)];
}

QString DisposedLook::shownDate(const QString& text) {
    const std::optional<QDateTime> date = StringExtensions::toDate(text);
    return date ? DateExtensions::toUserDate(*date) : text;
}

QString DisposedLook::exitAge(const DisposedCow& cow) {
    const std::optional<QDateTime> born = StringExtensions::toDate(cow.birthText());
    if (!born)
        return QString();
    const std::optional<QDateTime> left = StringExtensions::toDate(cow.ddateText());
    return DateExtensions::getAge(*born, left.value_or(Clock::now()));
}

bool DisposedLook::canBringBack(const DisposedCow& cow) {
    const std::optional<QDateTime> left = StringExtensions::toDate(cow.ddateText());
    return left && *left > Clock::now().addDays(-kRestoreDays);
}

QString DisposedLook::genderKey(const DisposedCow& cow) {
    return cow.gender == Gender::male ? QStringLiteral("shared_male") : QStringLiteral("shared_female");
}

QString DisposedLook::eventDate(const QString& text) {
    return StringExtensions::locDateStr(text);
}

QString DisposedLook::calvingScore(int deger) {
    switch (DogumScore::fromRawValue(deger)) {
    case DogumScore::guc:
        return QStringLiteral("guc");
    case DogumScore::olu:
        return QStringLiteral("olu");
    case DogumScore::normal:
        break;
    }
    return QStringLiteral("normal");
}

QString DisposedLook::dayText(const QDateTime& date) {
    return DateExtensions::dateToDb(date);
}

QStringList DisposedLook::reasonKeys() {
    QStringList keys;
    for (const DisSebep::Value value : DisSebep::all())
        keys.append(DisSebep::key(value));
    return keys;
}

double DisposedLook::readShare() {
    return CowListLook::readShareAt(kShareKey, kDefaultShare);
}

void DisposedLook::storeShare(double share) {
    AppStorage::write(kShareKey, share);
}

QVariantList DisposedLook::sliceSpans(const QVariantList& counts) {
    double sum = 0;
    for (const QVariant& count : counts)
        sum += std::max(0.0, count.toDouble());
    QVariantList spans;
    double start = -90.0;
    for (const QVariant& count : counts) {
        const double sweep = sum > 0 ? 360.0 * std::max(0.0, count.toDouble()) / sum : 0.0;
        spans.append(QVariantMap{{QStringLiteral("start"), start}, {QStringLiteral("sweep"), sweep}});
        start += sweep;
    }
    return spans;
}

int DisposedLook::sliceAt(const QVariantList& counts, double dx, double dy, double inner, double outer) {
    const double distance = std::hypot(dx, dy);
    if (distance < inner || distance > outer)
        return -1;
    // Screen y grows downwards, so atan2 turns clockwise like the sections.
    double angle = std::atan2(dy, dx) * 180.0 / M_PI;
    if (angle < -90.0)
        angle += 360.0;
    const QVariantList spans = sliceSpans(counts);
    for (int i = 0; i < spans.size(); ++i) {
        const QVariantMap span = spans[i].toMap();
        const double start = span.value(QStringLiteral("start")).toDouble();
        const double sweep = span.value(QStringLiteral("sweep")).toDouble();
        if (sweep > 0 && angle >= start && angle < start + sweep)
            return i;
    }
    return -1;
}
