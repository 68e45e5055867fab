#pragma once

#include "cow_detail_records.h"
#include "event_records.h"
#include "string_extensions.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class CowDetayCtrl;

// What the detail pane's cards show of the animal's record: dates and age as the reader writes them, the
// weight chips and gains, a calf's second line and the ration input handed to the ration pick list.
class CowDetailLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The birth date in the locale's short numeric form; "" when the record has none or it does not read
    // (the record's shown birth puts today there, which must not be shown as a birth).
    Q_INVOKABLE static QString birthText(const CowDetay& cow);
    Q_INVOKABLE static QString ageText(const CowDetay& cow);
    Q_INVOKABLE static bool isMale(const CowDetay& cow) { return cow.gender == Gender::male; }

    // "3/7/2026: 412 Kg".
    Q_INVOKABLE static QString kiloChip(const CowEvent& event);
    // The gain between the last two weighings with three decimals and " Kg"; "—" when both carry the same
    // day, where no daily gain exists.
    Q_INVOKABLE static QString lastGainText(const CowDetayCtrl* controller);
    // From the first to the last weighing; "—" when they share the day.
    Q_INVOKABLE static QString avgGainText(const CowDetayCtrl* controller);
    static QString lastGainText(const CowKiloData& data);
    static QString avgGainText(const CowKiloData& data);

    // The second line of a calf row: {text, left (bool), markdown (bool)}; an empty text shows nothing.
    Q_INVOKABLE static QVariantMap calfInfo(const CowCalf& calf);

    // Only texts holding "**" are read as Markdown.
    Q_INVOKABLE static bool isMarkdown(const QString& text) { return text.contains(QLatin1String("**")); }
    // The Markdown to draw for such a text: its line breaks kept.
    Q_INVOKABLE static QString markdown(const QString& text) {
        return StringExtensions::keepLineBreaks(text);
    }

    // Whether the edit form lets the gender be changed: always for a male; for a female only while none
    // of her events is a calving, heat, insemination, pregnancy check or dry-off.
    static bool showGender(const CowDetay& cow, const QList<CowEvent>& events);
    Q_INVOKABLE static bool showGender(const CowDetayCtrl* controller);
    // The sire entered with the latest insemination (events newest first); "" without one.
    static QString latestSire(const QList<CowEvent>& events);
    Q_INVOKABLE static QString latestSire(const CowDetayCtrl* controller);

    // The ration input of the animal shown.
    Q_INVOKABLE static int rationWeight(const CowDetayCtrl* controller);
    Q_INVOKABLE static int rationType(const CowDetayCtrl* controller);
};
