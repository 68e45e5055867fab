#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The 24 colours of herd groups, by palette key, and the placeholder pictures of the animal classes. Keys
// outside 1..24 (0 among them) have no colour: a badge then keeps its own.
class HerdPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<int> keys READ keys CONSTANT)

public:
    static constexpr int kColors = 24;

    explicit HerdPalette(QObject* parent = nullptr) : QObject(parent) {}

    static bool hasColor(int key) { return key >= 1 && key <= kColors; }
    // The key's colour, or `fallback` for a key without one.
    Q_INVOKABLE static QColor color(int key, const QColor& fallback);
    static QList<int> keys();
    // The picture of an animal without a photo, by its class (1 calf, 2 young stock, 3 young bull,
    // 4 heifer, any other value cow).
    Q_INVOKABLE static QString placeholder(int snf);
};
