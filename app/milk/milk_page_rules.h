#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class MilkController;

// The rules of what the milk page draws: the colours of the figures, the list's gap, the chart's labels,
// and the page's money and litre texts in the interface language.
class MilkRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    static constexpr int kDimLow = 150;
    static constexpr int kDimHigh = 180;
    static constexpr double kBandShare = 1.1;
    static constexpr double kBarPercent = 115;
    static constexpr int kLabelChars = 7;
    static constexpr int kLabelCut = 5;

    // The page's own annual DIM bounds, 150 to 180 inclusive.
    Q_INVOKABLE static bool dimInRange(int dim) { return dim >= kDimLow && dim <= kDimHigh; }
    Q_INVOKABLE static QColor dimColor(int dim);
    // A day's milked sum at 110 % of the range's daily mean or more; every day with a mean of 0.
    Q_INVOKABLE static bool bandAbove(double milked, double perDay) { return milked >= kBandShare * perDay; }
    Q_INVOKABLE static QColor bandColor(double milked, double perDay);
    // The column gap of the whole-dairy list and its header by the list's width.
    Q_INVOKABLE static int gapFor(double width);
    // Widths of columns that share `width`: as equal as they can be while each gets at least its need;
    // when the needs pass the width, each gets its need and the whole is wider.
    Q_INVOKABLE static QVariantList columnWidths(const QVariantList& needs, double width);
    // A bar's label: one over 7 characters loses its first 5.
    Q_INVOKABLE static QString barLabel(const QString& label);
    // The chart's width for n bars.
    Q_INVOKABLE static int chartWidth(int bars) { return bars > 0 ? bars * 50 - 20 : 0; }
    // A figure of the chart's value axis as the page writes numbers: grouped, whole without decimals,
    // others with the one or two they need ("10.000", "2,5", "0,25" in Turkish).
    Q_INVOKABLE static QString axisLabel(double value, const QString& localeName);
    // Litres with one decimal; money as every page writes it (SummaryRules::money).
    Q_INVOKABLE static QString litres(double amount, const QString& localeName);
    Q_INVOKABLE static QString pageMoney(double amount, const QString& localeName);
    static QString pageMoney(double amount, const QString& localeName, const QString& currency);
    // The line of a milking time: its clock sign, a blank and its name.
    Q_INVOKABLE static QString milkTimeLine(int time);
    Q_INVOKABLE static QString milkTimeName(int time);
    // A day key as the short date of the interface language; empty when it does not read.
    Q_INVOKABLE static QString dayText(const QString& dayKey, const QString& localeName);
    // A day's sums of its records: milked, calves, unused, rsold, wsold.
    Q_INVOKABLE static QVariantMap daySums(const QVariantList& records);
    // The edits of the lists, without waiting for the answer.
    Q_INVOKABLE static void editDairy(MilkController* controller, const QVariant& record);
    Q_INVOKABLE static void deleteDairy(MilkController* controller, qint64 id);
};

// The direction of one sortable header: it starts ascending with each new header, while the column in
// force lives in the controller. A tap on the column in force turns the direction, then sorts.
class MilkSortHeader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MilkController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool cow READ cow WRITE setCow NOTIFY controllerChanged)
    Q_PROPERTY(bool ascending READ ascending NOTIFY ascendingChanged)
    Q_PROPERTY(int column READ column NOTIFY columnChanged)
public:
    using QObject::QObject;

    MilkController* controller() const { return controller_; }
    void setController(MilkController* controller);
    bool cow() const { return cow_; }
    void setCow(bool cow);
    bool ascending() const { return ascending_; }
    int column() const;

    Q_INVOKABLE void tap(int column);

Q_SIGNALS:
    void controllerChanged();
    void ascendingChanged();
    void columnChanged();

private:
    MilkController* controller_ = nullptr;
    bool cow_ = false;
    bool ascending_ = true;
};
