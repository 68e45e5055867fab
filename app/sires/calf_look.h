#pragma once

#include "cow_detail_records.h"
#include "string_extensions.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What a calf row shows: its class picture and its second line. Shared by an animal's calves and a sire's.
class CalfLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The picture name of an animal class (1 calf … 4 heifer, any other cow): "buzagi" … "inek".
    static QLatin1StringView className(int snf);
    // The row icon of a class.
    Q_INVOKABLE static QString classIcon(int snf);
    // The second line of a calf row: {text, left (bool), markdown (bool)}; an empty text shows nothing.
    Q_INVOKABLE static QVariantMap calfInfo(const CowCalf& calf);
    // Only texts holding "**" are read as Markdown.
    Q_INVOKABLE static bool isMarkdown(const QString& text) { return text.contains(QLatin1String("**")); }
    // The Markdown to draw for such a text: its line breaks kept.
    Q_INVOKABLE static QString markdown(const QString& text) { return StringExtensions::keepLineBreaks(text); }
};
