#pragma once

#include "milk_groups.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MilkController;

// The period sums of both views for the summary panels, following the controller.
class MilkSums : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MilkController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(double milked READ milked NOTIFY dairyChanged)
    Q_PROPERTY(double unused READ unused NOTIFY dairyChanged)
    Q_PROPERTY(double calves READ calves NOTIFY dairyChanged)
    Q_PROPERTY(double rsold READ rsold NOTIFY dairyChanged)
    Q_PROPERTY(double rgelir READ rgelir NOTIFY dairyChanged)
    Q_PROPERTY(double wsold READ wsold NOTIFY dairyChanged)
    Q_PROPERTY(double wgelir READ wgelir NOTIFY dairyChanged)
    Q_PROPERTY(double perday READ perday NOTIFY dairyChanged)
    Q_PROPERTY(double percow READ percow NOTIFY dairyChanged)
    Q_PROPERTY(double cowMilk READ cowMilk NOTIFY cowChanged)
    Q_PROPERTY(double cowPerday READ cowPerday NOTIFY cowChanged)
    Q_PROPERTY(double cowPercow READ cowPercow NOTIFY cowChanged)
    Q_PROPERTY(double cowAverage READ cowAverage NOTIFY cowChanged)
public:
    using QObject::QObject;

    MilkController* controller() const { return controller_; }
    void setController(MilkController* controller);
    double milked() const;
    double unused() const;
    double calves() const;
    double rsold() const;
    double rgelir() const;
    double wsold() const;
    double wgelir() const;
    double perday() const;
    double percow() const;
    double cowMilk() const;
    double cowPerday() const;
    double cowPercow() const;
    // A cow's mean over the period: the yield per cow and day times the days.
    double cowAverage() const;

Q_SIGNALS:
    void controllerChanged();
    void dairyChanged();
    void cowChanged();

private:
    QPointer<MilkController> controller_;
};

// One bar of a milk chart.
struct MilkBar {
    QString key;   // the chart key, or the animal's id
    QString label; // as drawn under the bar
    double value = 0;
    bool above = false; // over the threshold: drawn teal

    bool operator==(const MilkBar&) const = default;
};

// The bars of one milk chart: the dairy's or the single cows' chart keys, or the single cows by animal
// (keyed by the animal's id and labelled by its ear tag, so two animals with one ear tag keep two bars).
class MilkBarSeries : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MilkController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY controllerChanged)
    Q_PROPERTY(QVariantList bars READ barValues NOTIFY barsChanged)
    Q_PROPERTY(int count READ count NOTIFY barsChanged)
    Q_PROPERTY(double threshold READ threshold NOTIFY barsChanged)
    Q_PROPERTY(double maxValue READ maxValue NOTIFY barsChanged)
public:
    enum Kind { dairyByPeriod, cowByPeriod, cowByCow };
    Q_ENUM(Kind)

    using QObject::QObject;

    // 1.15 × the period total over the map's entries; none for an empty map.
    static std::optional<double> thresholdOf(double total, qsizetype entries);
    // Labels ascending as text; the animals of one ear tag by their id.
    static QList<MilkBar> dairyBars(const QList<DairyGroup>& map, double total);
    static QList<MilkBar> cowDayBars(const QList<CowDayGroup>& map, double total);
    static QList<MilkBar> cowBars(const QList<CowGroup>& map, double total);

    MilkController* controller() const { return controller_; }
    void setController(MilkController* controller);
    int kind() const { return kind_; }
    void setKind(int kind);
    const QList<MilkBar>& items() const { return bars_; }
    // Bars worked out elsewhere, for a series without a controller.
    void setItems(QList<MilkBar> bars, std::optional<double> threshold);
    QVariantList barValues() const;
    int count() const { return int(bars_.size()); }
    double threshold() const { return threshold_; }
    double maxValue() const { return maxValue_; }

Q_SIGNALS:
    void controllerChanged();
    void barsChanged();

private:
    void rebuild();

    QPointer<MilkController> controller_;
    int kind_ = dairyByPeriod;
    QList<MilkBar> bars_;
    double threshold_ = 0;
    double maxValue_ = 0;
};
