/*
 * Holds the dashboard's decisions as functions that keep no account or herd state: rights become
 * section keys, counts decide whether a list opens, days in milk become a band and then its label
 * keys, and amounts become text or pie shares. Whatever they need beyond their arguments, such as
 * the session or the stored currency, is looked up at each call. Some build on others:
 * handleOpenList() asks opensList() and, on a refusal, emptyListToast(), which names the list
 * through listTitle().
 */
#include "summary_rules.h"

#include "app_controller.h"
#include "farm_session.h"
#include "localization.h"
#include "number_texts.h"
#include "registry.h"
#include "stored_user_settings.h"
#include "string_extensions.h"

#include <QHash>
#include <QLocale>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcHerd)

namespace {

bool granted(int flag) {
    // Rights are numbers and only exactly 1 grants; 0, 2 or -1 refuses.
    return flag == 1;
}

QString key(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

QStringList SummaryRules::sections(const UserYetki& rights) {
    QStringList keys{key("numbers"), key("durums"), key("events")};
    const bool fin = granted(rights.fr);
    if (fin)
        keys.insert(2, key("fin"));
    // Positions count in the list as it stands by now: with both rights the order becomes numbers,
    // durums, fin, milk, events. Three keys are there from the start, so index 3 is in range
    // without fin too.
    if (granted(rights.mr))
        keys.insert(3, key("milk"));
    if (granted(rights.ras))
        keys.append(key("rasyon"));
    return keys;
}

// The admin flag alone is enough for finance and milk here, while sections() goes by the rights
// only. A key that is not known draws no card.
bool SummaryRules::showsCard(const QString& sectionKey, const VelbrookUser& user) {
    if (sectionKey == QLatin1String("fin"))
        return user.admin || granted(user.yetki.fr);
    if (sectionKey == QLatin1String("milk"))
        return user.admin || granted(user.yetki.mr);
    static const QStringList always{key("numbers"), key("durums"), key("events"), key("rasyon")};
    return always.contains(sectionKey);
}

bool SummaryRules::opensList(const QString& selection, qint64 count, qint64 total) {
    // With a count of 0, a herd of 10 still opens the list and a herd of 11 does not; "all" opens
    // at any size.
    return selection == QLatin1String("all") || total <= kSmallHerd || count != 0;
}

bool SummaryRules::handleOpenList(const QString& selection, qint64 count, qint64 total) {
    if (opensList(selection, count, total))
        return true;
    if (AppController* app = Registry::instance().find<AppController>())
        app->showToast(emptyListToast(selection), kEmptyListToastMs, ToastPos::top);
    return false;
}

namespace {

void openNotifs(NotifMode::Value mode) {
    AppController* app = Registry::instance().find<AppController>();
    if (!app)
        return;
    // The mode is set first, so it is already in force when the page comes up.
    app->setNotifMode(mode);
    app->changeScreen(ContentScreen::Notifs);
}

} // namespace

void SummaryRules::openTodayNotifs() {
    openNotifs(NotifMode::day);
}

void SummaryRules::openWeekNotifs() {
    openNotifs(NotifMode::week);
}

QString SummaryRules::logoAddress(const QString& logo) {
    FarmSession* session = Registry::instance().find<FarmSession>();
    if (!session || logo.isEmpty())
        return {};
    const std::optional<QUrl> url = session->api().logoUrl(logo);
    // FullyEncoded keeps percent escapes in the text, so a space stays %20 instead of turning back
    // into a blank.
    return url ? url->toString(QUrl::FullyEncoded) : QString();
}

QString SummaryRules::listTitle(const QString& selection) {
    // Two value names have label keys of another word.
    static const QHash<QString, QString> keys{{key("fresh"), key("ListTitle_taze")},
                                              {key("open"), key("ListTitle_bos")}};
    // Any other selection is appended as it is: "all" looks up "ListTitle_all".
    return Localization::instance().translate(keys.value(selection, QStringLiteral("ListTitle_") + selection));
}

QString SummaryRules::emptyListToast(const QString& selection) {
    // A toast is plain text: the row's Markdown emphasis would show as asterisks.
    QString text = Localization::instance().localizeWith(key("Sum_grup_notexist"), {listTitle(selection)});
    return text.remove(QStringLiteral("**"));
}

// The order of the tests makes the bands: 59 is tooLow, 60 to 149 low, 150 to 180 normal, 181 to
// 250 high and 251 tooHigh. The tile's colour follows dimInRange() instead, so 145 days is in
// range there and still low here.
DimState::Value SummaryRules::dimState(int dim) {
    if (dim < 60)
        return DimState::tooLow;
    if (dim < 150)
        return DimState::low;
    if (dim <= 180)
        return DimState::normal;
    if (dim <= 250)
        return DimState::high;
    return DimState::tooHigh;
}

QString SummaryRules::dimTitleKey(DimState::Value state) {
    switch (state) {
    case DimState::tooLow: return key("Dim_toolowtitle");
    case DimState::low: return key("Dim_lowtitle");
    case DimState::normal: return key("Dim_normaltitle");
    case DimState::high: return key("Dim_hightitle");
    case DimState::tooHigh: return key("Dim_toohightitle");
    }
    // Reached only by a number that is no enumerator; it gets the normal title.
    return key("Dim_normaltitle");
}

QString SummaryRules::dimTextKey(DimState::Value state) {
    switch (state) {
    case DimState::tooLow: return key("Dim_toolowtext");
    case DimState::low: return key("Dim_lowtext");
    case DimState::normal: return key("Dim_normaltext");
    case DimState::high: return key("Dim_hightext");
    case DimState::tooHigh: return key("Dim_toohightext");
    }
    return key("Dim_normaltext");
}

QString SummaryRules::dimStateText(DimState::Value state) {
    // valueToKey() gives null for a number that is no enumerator, and the text is then just
    // "DimState.".
    return QStringLiteral("DimState.") +
           QString::fromLatin1(QMetaEnum::fromType<DimState::Value>().valueToKey(state));
}

void SummaryRules::logDimState(int dim, DimState::Value state) {
    qCInfo(lcHerd).noquote() << QStringLiteral("DimResultSheet: DIM is %1, Current DimState is %2")
                                        .arg(dim)
                                        .arg(dimStateText(state));
}

QString SummaryRules::markdown(const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList out;
    for (const QString& line : lines) {
        // No blank line is added at the very top or where one already stands: "- a", "**B**"
        // becomes "- a", "", "**B**", and text that is already spaced stays as it was.
        if (line.startsWith(QLatin1String("**")) && !out.isEmpty() && !out.constLast().isEmpty())
            out.append(QString());
        out.append(line);
    }
    return StringExtensions::keepLineBreaks(out.join(QLatin1Char('\n')));
}

QString SummaryRules::milkTotalText(double litres, const QString& localeName) {
    return NumberTexts::shortest(litres, QLocale(localeName));
}

QString SummaryRules::currency() {
    const QString stored = StoredUserSettings::read().currency;
    return stored.isEmpty() ? UserSettingsStore::unstored().currency : stored;
}

QString SummaryRules::money(double amount, const QString& localeName) {
    return money(amount, localeName, currency());
}

QString SummaryRules::money(double amount, const QString& localeName, const QString& currency) {
    return NumberTexts::money(amount, currency, QLocale(localeName));
}

QVariantList SummaryRules::pieShares(double income, double expense) {
    // The finite test matters for infinity, which is above 0 and would make the division below
    // give not-a-number.
    const auto positive = [](double value) { return std::isfinite(value) && value > 0 ? value : 0.0; };
    const double in = positive(income);
    const double out = positive(expense);
    if (in <= 0 && out <= 0)
        return {};
    // Above 0 here, so the division is defined. 300 and 100 give 75 and 25; -50 and 200 give 0 and
    // 100.
    const double sum = in + out;
    return {in / sum * 100.0, out / sum * 100.0};
}

QString SummaryRules::pieLabel(double share) {
    // lround() takes halves away from zero, so shares of 12.5 and 87.5 read 13% and 88%, which
    // together exceed 100.
    return QString::number(std::lround(share)) + QLatin1Char('%');
}
