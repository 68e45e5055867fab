#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The share bars of the summary tiles: a count's share of its total, whether a bar shows, how much of
// it is filled and what its tooltip says.
class TileRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // count ÷ total, 0 when the total is 0.
    Q_INVOKABLE static double shareRatio(qint64 count, qint64 total);
    // Only a ratio that is a number above 0 draws a bar.
    Q_INVOKABLE static bool showsBar(double ratio) { return ratio > 0; }
    // The filled part: the ratio clamped to 0 to 1.
    Q_INVOKABLE static double barFill(double ratio);
    // The ratio × 100 with one decimal and "%" (0.256 → "25.6%").
    Q_INVOKABLE static QString ratioTooltip(double ratio, const QString& localeName);
    // Whether the app has a picture of the role ("assets/icons/…").
    Q_INVOKABLE static bool hasAsset(const QString& path);
};
