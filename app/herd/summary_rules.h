#pragma once

#include "account_records.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The days-in-milk band of the herd, with the sheet's title and advice per band.
namespace DimState {
Q_NAMESPACE
QML_ELEMENT

enum Value { tooLow, low, normal, high, tooHigh };
Q_ENUM_NS(Value)

} // namespace DimState

// The dashboard's rules: which cards an account sees, when a condition tile opens its list, the
// days-in-milk bands, the texts of figures and amounts, and the shares of the pie and the count tiles.
// QML only lays them out.
class SummaryRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Width classes of the page.
    static constexpr int kNarrowBelow = 660;
    static constexpr int kTwoColumnsAbove = 990;
    // A condition list that is empty opens anyway in a herd of at most this many animals.
    static constexpr int kSmallHerd = 10;
    static constexpr int kEmptyListToastMs = 4000;

    using QObject::QObject;

    // Section keys in card order: "numbers", "durums", then "fin", "milk", "events", "rasyon" by rights.
    Q_INVOKABLE static QStringList sections(const UserYetki& rights);
    // Whether the grid tile of a key draws its card (finance and milk also need the right or admin).
    Q_INVOKABLE static bool showsCard(const QString& key, const VelbrookUser& user);
    Q_INVOKABLE static bool isNarrow(qreal width) { return width < kNarrowBelow; }
    Q_INVOKABLE static int columns(qreal width) { return width > kTwoColumnsAbove ? 2 : 1; }

    // True when tapping a condition tile opens the list; false when it shows the empty-list toast.
    Q_INVOKABLE static bool opensList(const QString& selection, qint64 count, qint64 total);
    // A condition tile's tap: true when its list opens, else the empty-list toast shows at the top.
    Q_INVOKABLE static bool handleOpenList(const QString& selection, qint64 count, qint64 total);
    // The reminder page in today's or this week's mode.
    Q_INVOKABLE static void openTodayNotifs();
    Q_INVOKABLE static void openWeekNotifs();
    // The address of a farm logo on the service, "" for none or a name that is not one path segment.
    Q_INVOKABLE static QString logoAddress(const QString& logo);
    // The toast of an empty condition in a larger herd, naming the list; plain text.
    Q_INVOKABLE static QString emptyListToast(const QString& selection);
    // The translated title of a list selection by its value name.
    Q_INVOKABLE static QString listTitle(const QString& selection);

    // The tile is teal from 140 to 190 days inclusive, red otherwise.
    Q_INVOKABLE static bool dimInRange(int dim) { return dim >= 140 && dim <= 190; }
    Q_INVOKABLE static DimState::Value dimState(int dim);
    Q_INVOKABLE static QString dimTitleKey(DimState::Value state);
    Q_INVOKABLE static QString dimTextKey(DimState::Value state);
    // "DimState." and the value's name.
    Q_INVOKABLE static QString dimStateText(DimState::Value state);
    // The sheet's diagnostic line on the console.
    Q_INVOKABLE static void logDimState(int dim, DimState::Value state);
    // A text with "**" is drawn as Markdown, any other as plain text.
    Q_INVOKABLE static bool isMarkdown(const QString& text) { return text.contains(QLatin1String("**")); }
    // The tables write a heading line straight under a list; Markdown would fold it into the last item,
    // so a heading line gets a blank line before it.
    Q_INVOKABLE static QString markdown(const QString& text);

    // The shortest decimal text of the litres in the locale's format, keeping one decimal for a whole
    // number (1.234,0).
    Q_INVOKABLE static QString milkTotalText(double litres, const QString& localeName);
    // The farm's currency: "user_currency", TRY when none is stored.
    static QString currency();
    // The one money text of every page: the amount with two decimals in the format of `localeName`, then
    // the farm's currency ("user_currency", TRY when none is stored, written TL): "1.234,50 TL".
    Q_INVOKABLE static QString money(double amount, const QString& localeName);
    static QString money(double amount, const QString& localeName, const QString& currency);

    // Income and expense shares in percent, income first; empty when neither is above 0 (no pie).
    // A negative or not-a-number figure counts as 0.
    Q_INVOKABLE static QVariantList pieShares(double income, double expense);
    // "75%": the share rounded to a whole number.
    Q_INVOKABLE static QString pieLabel(double share);
};
