/*
 * Answers the calls that list, add, edit, delete and settle a farm's finance items. A handler
 * reads and checks the body, takes the farm from the caller and never from the body, and reaches
 * the table through a FinanceStore; a failed check leaves by throwing Refusal with an error key.
 * The writing handlers open their transaction after the body checks and commit just before
 * replying, so a refusal on the way never reaches the commit. The endpoint rows near the end tie
 * each call name to its handler and to the read or write right it needs.
 */
#include "database.h"
#include "derived_data.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "finance_module.h"
#include "finance_records.h"
#include "refusal.h"
#include "request_context.h"
#include "request_fields.h"
#include "time_text.h"

#include <algorithm>
#include <map>

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

// The most items one addfinitems call may carry: 24 pass, 25 are refused before anything is
// stored.
constexpr std::size_t kMaxItems = 24;

// Picks the book, 'gelir' (income) or 'gider'. The match is exact and case-sensitive, as in the
// table's CHECK, so a wrong value is refused here instead of failing in the database.
QString bookOf(const Json& body, const char* key) {
    const QString type = fields::text(body, key);
    if (type != QLatin1String("gelir") && type != QLatin1String("gider"))
        throw Refusal(errors::kInvalid);
    return type;
}

// A finance date: from 2000-01-01 to two years after today.
QDate checkedDay(QDate day, QDate today) {
    // Both ends are included: if today is 10 March 2024, 10 March 2026 passes and 11 March 2026 is
    // refused.
    if (day < firstBookDay() || day > today.addYears(2))
        throw Refusal(errors::kDate);
    return day;
}

// For finedit, which takes both days from the body; newItem reads its days as optional and fills
// in defaults instead.
QDate itemDay(const Json& item, const char* key, QDate today) {
    return checkedDay(fields::date(item, key), today);
}

// The one payment rule of every path: nothing is paid, or falls due, before its own day.
void checkPaymentDay(QDate itemDay, QDate paymentDay) {
    // Equal days pass, which is the usual case of something paid on the spot.
    if (paymentDay < itemDay)
        throw Refusal(errors::kDate);
}

// The amount as whole hundredths, halves away from zero.
qint64 centsOf(const Json& item) {
    // The check runs on the rounded value, so 0.004 becomes 0 hundredths and is refused. The book
    // gives an amount its direction, so a negative one is never stored from here.
    const std::optional<qint64> cents = fields::hundredths(item, "tutar");
    if (!cents || *cents <= 0)
        throw Refusal("FinAdd_tutarerr");
    return *cents;
}

// The text is trimmed before the test, so a category of nothing but spaces counts as empty.
QString categoryOf(const Json& item) {
    const QString cat = fields::trimmedText(item, "cat");
    if (cat.isEmpty())
        throw Refusal(errors::kInvalid);
    return cat;
}

// Notes may be left out; the column takes no NULL, so an empty text is stored then.
QString notesOf(const Json& item) {
    return fields::textOrEmpty(item, "notes");
}

// `absent` is the answer for a missing or null field. Both callers pass 1, so an edit that leaves
// "paid" out stores the item as paid.
int paidFlag(const Json& item, int absent) {
    const auto it = item.find("paid");
    if (it == item.end() || it->is_null())
        return absent;
    const qint64 paid = fields::integer(item, "paid");
    if (paid != 0 && paid != 1)
        throw Refusal(errors::kInvalid);
    return int(paid);
}

QString methodOf(const Json& item) {
    const std::optional<QString> method = fields::optionalText(item, "method");
    if (!method)
        return QStringLiteral("cash");
    // These must stay the same four values as in the table's CHECK on method; one added here alone
    // would pass this test and then fail on insert.
    static const QStringList known{QStringLiteral("cash"), QStringLiteral("card"), QStringLiteral("vade"),
                                   QStringLiteral("taksit")};
    if (!known.contains(*method))
        throw Refusal(errors::kInvalid);
    return *method;
}

// Checks one entry of the list and fills in its defaults. The id must be 0, as the database gives
// the real one.
NewFinItem newItem(const Json& item, const QString& type, QDate today) {
    if (!item.is_object() || fields::integer(item, "id") != 0)
        throw Refusal(errors::kInvalid);
    // An item may repeat the type of the call but not contradict it, since the whole list goes
    // into one book.
    const std::optional<QString> itemType = fields::optionalText(item, "type");
    if (itemType && *itemType != type)
        throw Refusal(errors::kInvalid);
    NewFinItem stored;
    stored.cents = centsOf(item);
    stored.cat = categoryOf(item);
    stored.notes = notesOf(item);
    stored.method = methodOf(item);
    const std::optional<QDate> gdate = fields::optionalDate(item, "gdate");
    // A missing gdate becomes today and a missing pdate becomes the gdate. With neither, both are
    // today; with only gdate 5 March, both are 5 March. With only a pdate of yesterday, gdate is
    // today and the payment check below refuses the item.
    stored.gdate = gdate ? checkedDay(*gdate, today) : today;
    const std::optional<QDate> pdate = fields::optionalDate(item, "pdate");
    stored.pdate = pdate ? checkedDay(*pdate, today) : stored.gdate;
    checkPaymentDay(stored.gdate, stored.pdate);
    // Only cash is paid on the spot; the other methods stay open until their payment is recorded.
    stored.paid = stored.method == QLatin1String("cash") ? paidFlag(item, 1) : 0;
    return stored;
}

// Lists one book but returns the totals of both. Days are matched on the payment day, and a start
// after the end gives an empty list and zero totals.
Reply finliste(RequestContext& context) {
    const QString type = bookOf(context.body, "type");
    const QDate first = fields::date(context.body, "start");
    const QDate last = fields::date(context.body, "end");
    const qint64 farm = context.caller->farm;
    // Both queries run inside this one scope; a write landing between them would make the totals
    // and the list disagree.
    Database::ReadScope reads(context.db);
    FinanceStore store(context.db);
    // The totals are the dashboard's own sums over the same days, so each equals the sum of its items.
    const FinanceSums sums = store.sumsBetween(farm, first, last);
    const std::vector<FinRow> items = store.itemsBetween(farm, type, first, last);
    return Reply::ok(records::finResponse(items, sums.gelir, sums.gider));
}

// Spellings that differ only in case count as one category, shown in its most used spelling.
std::vector<QString> categoryList(const std::vector<CategoryUse>& uses, const QString& type) {
    // One category under its case-folded key: `uses` adds up all its spellings, while `shownUses`
    // counts only the spelling now in `shown`.
    struct Folded {
        QString shown;
        qint64 shownUses = 0;
        qint64 uses = 0;
    };
    std::map<QString, Folded> byKey;
    for (const CategoryUse& use : uses) {
        if (use.type != type || use.cat.isEmpty())
            continue;
        Folded& folded = byKey[use.cat.toCaseFolded()];
        folded.uses += use.uses;
        // A tie goes to the spelling that sorts first, so the result doesn't depend on the order
        // of the rows. With "Yem" 3, "yem" 3 and "YEM" 1 the entry has 7 uses and shows "Yem".
        if (use.uses > folded.shownUses || (use.uses == folded.shownUses && use.cat < folded.shown)) {
            folded.shown = use.cat;
            folded.shownUses = use.uses;
        }
    }
    std::vector<std::pair<QString, Folded>> sorted(byKey.begin(), byKey.end());
    // The map hands its entries over in key order and the stable sort keeps that order among equal
    // counts, so the list comes out the same on every call.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second.uses > b.second.uses; });
    std::vector<QString> names;
    names.reserve(sorted.size());
    for (const auto& entry : sorted)
        names.push_back(entry.second.shown);
    return names;
}

// One query serves both books; categoryList then picks out the rows of each type.
Reply fincatlist(RequestContext& context) {
    const std::vector<CategoryUse> uses = FinanceStore(context.db).categoryUses(context.caller->farm);
    return Reply::ok(records::finCategories(categoryList(uses, QStringLiteral("gelir")),
                                            categoryList(uses, QStringLiteral("gider"))));
}

// Stores a list of items as a whole: every entry is checked before the transaction opens, so one
// bad entry refuses the entire call.
Reply addfinitems(RequestContext& context) {
    const QString type = bookOf(context.body, "type");
    const auto list = context.body.find("list");
    if (list == context.body.end() || !list->is_array() || list->empty() || list->size() > kMaxItems)
        throw Refusal(errors::kInvalid);
    const qint64 farm = context.caller->farm;
    // Read once, so all items of the call are judged by and defaulted to the same day of the farm.
    const QDate today = DerivedData(context.db).farmToday(farm);
    std::vector<NewFinItem> items;
    items.reserve(list->size());
    for (const Json& item : *list)
        items.push_back(newItem(item, type, today));

    Database::Transaction transaction(context.db);
    FinanceStore store(context.db);
    // The instalments of one call share one plan number, and other items in the same list carry
    // none. If the farm's highest plan is 4, three 'taksit' items and one 'cash' item give three
    // rows with plan 5 and one without. The number is drawn inside the transaction that stores the
    // rows using it.
    const bool instalments = std::any_of(
        items.begin(), items.end(), [](const NewFinItem& i) { return i.method == QLatin1String("taksit"); });
    const std::optional<qint64> plan = instalments ? std::optional(store.nextPlan(farm)) : std::nullopt;
    const QString created = nowText();
    for (const NewFinItem& item : items)
        store.add(farm, type, item, item.method == QLatin1String("taksit") ? plan : std::nullopt, created);
    transaction.commit();
    return Reply::ok(Json(qint64(items.size())));
}

// Replaces the editable fields of one item as a set, so amount, category and both days are needed
// even if unchanged. Type and method have no place in FinEdit and stay as stored.
Reply finedit(RequestContext& context) {
    const Json& fin = fields::object(context.body, "fin");
    const qint64 farm = context.caller->farm;
    const QDate today = DerivedData(context.db).farmToday(farm);
    FinEdit edit;
    edit.id = fields::integer(fin, "id");
    edit.cents = centsOf(fin);
    edit.cat = categoryOf(fin);
    edit.notes = notesOf(fin);
    edit.gdate = itemDay(fin, "gdate", today);
    edit.pdate = itemDay(fin, "pdate", today);
    checkPaymentDay(edit.gdate, edit.pdate);
    edit.paid = paidFlag(fin, 1);
    Database::Transaction transaction(context.db);
    // Another farm's id looks the same as an unknown one: no row matches, and the answer is
    // kNotFound.
    if (!FinanceStore(context.db).edit(farm, edit))
        throw Refusal(errors::kNotFound);
    transaction.commit();
    return Reply::ok(Json(true));
}

Reply findelete(RequestContext& context) {
    const qint64 id = fields::integer(fields::object(context.body, "fin"), "id");
    Database::Transaction transaction(context.db);
    if (!FinanceStore(context.db).remove(context.caller->farm, id))
        throw Refusal(errors::kNotFound);
    transaction.commit();
    return Reply::ok(Json(true));
}

// Records the payment of an open item. Unlike the other dates, a payment day may not lie in the
// future, so the upper limit is the farm's today.
Reply finpaid(RequestContext& context) {
    const qint64 id = fields::integer(context.body, "fid");
    const qint64 farm = context.caller->farm;
    const QDate paidOn = fields::date(context.body, "pdate");
    if (paidOn < firstBookDay() || paidOn > DerivedData(context.db).farmToday(farm))
        throw Refusal(errors::kDate);
    Database::Transaction transaction(context.db);
    FinanceStore store(context.db);
    // Reading the state first tells an unknown item (kNotFound) from a paid one (kState) and
    // supplies the item's own day for the date check; pay() alone would only say false.
    const std::optional<FinanceStore::PayState> item = store.payState(farm, id);
    if (!item)
        throw Refusal(errors::kNotFound);
    // Of two clients that both saw the item open, only the first records its payment.
    if (item->paid)
        throw Refusal(errors::kState);
    checkPaymentDay(item->day, paidOn);
    // pay() tests for an open item again in its own UPDATE, so the payment day of an item already
    // paid is never overwritten.
    if (!store.pay(farm, id, paidOn))
        throw Refusal(errors::kState);
    transaction.commit();
    return Reply::ok(Json(true));
}

constexpr RightSet kFinanceRead = RightSet::of(Right::fr);
constexpr RightSet kFinanceWrite = RightSet::of(Right::fw);
constexpr Identity kNone = Identity::none();
constexpr Identity kEmail = Identity::emailKey();

// clang-format off
constexpr Endpoint kRows[] = {
    // name          access           body          scope        rights         identity handler
    {"finliste",    Access::Session, Body::Object, Scope::Farm, kFinanceRead,  kEmail,  finliste, kReads},
    {"fincatlist",  Access::Session, Body::Object, Scope::Farm, kFinanceRead,  kEmail,  fincatlist, kQuickReads},
    {"addfinitems", Access::Session, Body::Object, Scope::Farm, kFinanceWrite, kNone,   addfinitems},
    {"finedit",     Access::Session, Body::Object, Scope::Farm, kFinanceWrite, kNone,   finedit},
    {"findelete",   Access::Session, Body::Object, Scope::Farm, kFinanceWrite, kNone,   findelete},
    {"finpaid",     Access::Session, Body::Object, Scope::Farm, kFinanceWrite, kNone,   finpaid},
};
// clang-format on

} // namespace

void registerFinanceEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
