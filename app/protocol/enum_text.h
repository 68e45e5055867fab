#pragma once

// Names of Q_ENUM_NS values: the value's own name ("Login") and its text form ("AppScreen.Login").

#include <QMetaEnum>
#include <QString>
#include <QStringView>
#include <optional>

template <class E> QString enumKey(E value) {
    const char* key = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
    return key ? QString::fromLatin1(key) : QString();
}

template <class E> QString enumText(E value) {
    return QString::fromLatin1(QMetaEnum::fromType<E>().scope()) + u'.' + enumKey(value);
}

// The value whose name equals `key` exactly (case counts, no scope prefix).
template <class E> std::optional<E> enumFromKey(QStringView key) {
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (key.compare(QLatin1String(meta.key(i)), Qt::CaseSensitive) == 0)
            return static_cast<E>(meta.value(i));
    }
    return std::nullopt;
}
