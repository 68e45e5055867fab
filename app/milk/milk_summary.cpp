/*
 * Feeds the summary panels and the milk charts from one controller. The sums are read from it at
 * each call and never cached, so forwarding its change signals is enough to refresh them. The
 * chart series instead keeps a built list: any change of controller, kind, records or sums leads
 * to a full rebuild, which groups the figures into bars, sorts them, marks those over a threshold
 * and stores the result through setItems. The static bar builders need no controller and can be
 * used by themselves.
 */
#include "milk_summary.h"

#include "controller_binding.h"
#include "milk_controller.h"
#include "milk_page_rules.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>

void MilkSums::setController(MilkController* controller) {
    if (!rebindController(this, controller_, controller, [this](MilkController* next) {
            connect(next, &MilkController::dairySumChanged, this, &MilkSums::dairyChanged);
            connect(next, &MilkController::cowSumChanged, this, &MilkSums::cowChanged);
        }))
        return;
    Q_EMIT controllerChanged();
    Q_EMIT dairyChanged();
    Q_EMIT cowChanged();
}

// Defines one getter for each dairy figure; without a controller it reads 0, so bindings stay
// valid before one is set.
#define VELBROOK_DAIRY_SUM(name, field)                                                                      \
    double MilkSums::name() const {                                                                          \
        return controller_ ? controller_->dairySum().field : 0.0;                                            \
    }
VELBROOK_DAIRY_SUM(milked, milked)
VELBROOK_DAIRY_SUM(unused, unused)
VELBROOK_DAIRY_SUM(calves, calves)
VELBROOK_DAIRY_SUM(rsold, rsold)
VELBROOK_DAIRY_SUM(rgelir, rgelir)
VELBROOK_DAIRY_SUM(wsold, wsold)
VELBROOK_DAIRY_SUM(wgelir, wgelir)
VELBROOK_DAIRY_SUM(perday, perday)
VELBROOK_DAIRY_SUM(percow, percow)
#undef VELBROOK_DAIRY_SUM

double MilkSums::cowMilk() const {
    return controller_ ? controller_->cowSum().milk : 0.0;
}
double MilkSums::cowPerday() const {
    return controller_ ? controller_->cowSum().perday : 0.0;
}
double MilkSums::cowPercow() const {
    return controller_ ? controller_->cowSum().percow : 0.0;
}
double MilkSums::cowAverage() const {
    // A yield of 20 per cow and day over 30 days gives 600.
    return controller_ ? controller_->cowSum().percow * controller_->cowSum().days : 0.0;
}

std::optional<double> MilkBarSeries::thresholdOf(double total, qsizetype entries) {
    // With no entries there is no mean to compare with, and the division below would be by 0.
    if (entries <= 0)
        return std::nullopt;
    // 1.15 has no exact binary value: 30 × 1.15 falls just under 34.5 and a bar of 34.5 would pass it.
    // Whole percent first, then a rounding far below any litre figure.
    const double threshold = total * MilkRules::kBarPercent / (100.0 * double(entries));
    // Keeps nine decimals. A total of 300 over 10 entries gives 34.5, and as the callers compare
    // with a strict "greater than", a bar of exactly 34.5 is not marked.
    return std::round(threshold * 1e9) / 1e9;
}

namespace {

// The bars by key, each marked when above the threshold of the map's `entries`.
QList<MilkBar> ordered(QList<MilkBar> bars, double total, qsizetype entries) {
    // Keys compare as text, so "10" comes before "9"; groups with equal keys keep the order they
    // had in the map.
    std::stable_sort(bars.begin(), bars.end(),
                     [](const MilkBar& a, const MilkBar& b) { return a.key < b.key; });
    if (const std::optional<double> threshold = MilkBarSeries::thresholdOf(total, entries))
        for (MilkBar& bar : bars)
            bar.above = bar.value > *threshold;
    return bars;
}

template <class Group, class Value>
QList<MilkBar> barsOf(const QList<Group>& map, double total, Value valueOf) {
    QList<MilkBar> bars;
    bars.reserve(map.size());
    for (const Group& group : map) {
        // A group without records still yields a bar of 0 and counts as an entry, which lowers the
        // threshold for the others.
        double sum = 0;
        for (const auto& record : group.records)
            sum += valueOf(record);
        // The key stays whole beside the shortened label, so "2023-05-17" and "2024-05-17" remain
        // distinct although both are drawn as "05-17".
        bars.append(MilkBar{group.key, MilkRules::barLabel(group.key), sum, false});
    }
    return ordered(std::move(bars), total, map.size());
}

} // namespace

QList<MilkBar> MilkBarSeries::dairyBars(const QList<DairyGroup>& map, double total) {
    return barsOf(map, total, [](const TotalMilk& m) { return m.milked; });
}

QList<MilkBar> MilkBarSeries::cowDayBars(const QList<CowDayGroup>& map, double total) {
    QList<MilkBar> bars;
    bars.reserve(map.size());
    for (const CowDayGroup& group : map)
        bars.append(MilkBar{group.key, MilkRules::barLabel(group.key), group.figures.total, false});
    return ordered(std::move(bars), total, map.size());
}

QList<MilkBar> MilkBarSeries::cowBars(const QList<CowGroup>& map, double total) {
    struct Animal {
        qint64 id;
        QString kupe;
        double sum;
    };
    QList<Animal> animals;
    animals.reserve(map.size());
    for (const CowGroup& group : map)
        animals.append({group.key, group.kupe, group.figures.total});
    // Sorting happens while the id is still a number, so among animals with the same tag 9 comes
    // before 10; as text it would be the reverse.
    std::sort(animals.begin(), animals.end(), [](const Animal& a, const Animal& b) {
        return a.kupe != b.kupe ? a.kupe < b.kupe : a.id < b.id;
    });
    // The marks are set here rather than through ordered(), which would sort again by key, and the
    // key of these bars is the id.
    const std::optional<double> threshold = thresholdOf(total, map.size());
    QList<MilkBar> bars;
    bars.reserve(animals.size());
    for (const Animal& a : animals)
        bars.append(MilkBar{QString::number(a.id), MilkRules::barLabel(a.kupe), a.sum,
                            threshold && a.sum > *threshold});
    return bars;
}

void MilkBarSeries::setController(MilkController* controller) {
    if (!rebindController(this, controller_, controller, [this](MilkController* next) {
            const auto rebuildNow = [this] { rebuild(); };
            // All sources are connected whatever the kind, so setKind only has to rebuild. The
            // sums matter as well as the records, because the threshold comes from the period
            // total.
            connect(next->dairyByPeriodModel(), &GadgetListModel::recordsChanged, this, rebuildNow);
            connect(next->cowByPeriodModel(), &GadgetListModel::recordsChanged, this, rebuildNow);
            connect(next->cowByCowModel(), &GadgetListModel::recordsChanged, this, rebuildNow);
            connect(next, &MilkController::dairySumChanged, this, rebuildNow);
            connect(next, &MilkController::cowSumChanged, this, rebuildNow);
        }))
        return;
    Q_EMIT controllerChanged();
    rebuild();
}

void MilkBarSeries::setKind(int kind) {
    if (kind_ != kind) {
        kind_ = kind;
        Q_EMIT controllerChanged();
        rebuild();
    }
}

void MilkBarSeries::rebuild() {
    // Without a controller these stay empty, and setItems then clears whatever was shown before.
    QList<MilkBar> bars;
    std::optional<double> threshold;
    if (controller_) {
        switch (Kind(kind_)) {
        case dairyByPeriod:
            bars = dairyBars(controller_->dairyByPeriod(), controller_->dairySum().milked);
            // Each group makes exactly one bar, so bars.size() equals the map's size and this
            // matches the threshold used for the marks.
            threshold = thresholdOf(controller_->dairySum().milked, bars.size());
            break;
        case cowByPeriod:
            bars = cowDayBars(controller_->cowByPeriod(), controller_->cowSum().milk);
            threshold = thresholdOf(controller_->cowSum().milk, bars.size());
            break;
        case cowByCow:
            bars = cowBars(controller_->cowByCow(), controller_->cowSum().milk);
            threshold = thresholdOf(controller_->cowSum().milk, bars.size());
            break;
        }
    }
    setItems(std::move(bars), threshold);
}

void MilkBarSeries::setItems(QList<MilkBar> bars, std::optional<double> threshold) {
    bars_ = std::move(bars);
    // No threshold is published as 0. The bars' above flags are taken as given and not worked out
    // again here, so the caller must pass flags that agree with the threshold.
    threshold_ = threshold.value_or(0);
    maxValue_ = 0;
    for (const MilkBar& bar : bars_)
        maxValue_ = std::max(maxValue_, bar.value);
    // Sent last because bars, count, threshold and maxValue all share this signal and must already
    // agree when it is handled.
    Q_EMIT barsChanged();
}

QVariantList MilkBarSeries::barValues() const {
    QVariantList values;
    values.reserve(bars_.size());
    for (const MilkBar& bar : bars_)
        values.append(QVariantMap{{QStringLiteral("key"), bar.key},
                                  {QStringLiteral("label"), bar.label},
                                  {QStringLiteral("value"), bar.value},
                                  {QStringLiteral("above"), bar.above}});
    return values;
}
