/*
 * Lists, saves and deletes a farm's reminder rules. A save first turns the sent object into a
 * checked row with the help of the table of rule types. Both writes then keep one order: ask the
 * derived data for the farm's current day, open the transaction, change the rule, refresh the farm
 * for that same day, commit. Refusals are exceptions, so one thrown on the way leaves the handler
 * before the commit is reached.
 */
#include "farm_rules.h"

#include "database.h"
#include "derived_data.h"
#include "envelope.h"
#include "error_keys.h"
#include "farm_rule_store.h"
#include "refusal.h"
#include "request_context.h"
#include "request_fields.h"
#include "time_text.h"

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

constexpr char kNoTitle[] = "AddListNotif_titleerr";
constexpr char kNoText[] = "AddListNotif_noteserr";

// What each rule type counts from, and the most days it may count.
struct RuleType {
    const char* name;
    const char* cat;
    int maxDays;
};
// The limit belongs to the type: 120 days pass for afterDY but are refused for beforeDY, which
// stops at 90. The cat cannot be read off the name, as beforeDY carries TY.
constexpr RuleType kRuleTypes[] = {
    {"afterBirth", "", 365}, {"afterKG", "KG", 30},  {"afterTY", "TY", 300},
    {"afterDY", "DY", 120},  {"beforeDY", "TY", 90},
};

// The name must match exactly, case included; an unknown one is refused, so callers always get a
// real entry. The reference points into the static table and stays valid.
const RuleType& ruleType(const QString& name) {
    for (const RuleType& type : kRuleTypes) {
        if (name == QLatin1StringView(type.name))
            return type;
    }
    throw Refusal(errors::kInvalid);
}

Json ruleJson(const FarmRuleRow& rule) {
    Json json = Json::object();
    json["id"] = rule.id;
    json["type"] = rule.type.toStdString();
    json["cat"] = rule.cat.toStdString();
    json["title"] = rule.title.toStdString();
    json["text"] = rule.text.toStdString();
    json["days"] = rule.days;
    return json;
}

// The rule a request sends, checked; `cat` follows the type, whatever was sent.
FarmRuleRow sentRule(const Json& notif) {
    FarmRuleRow rule;
    rule.id = fields::integer(notif, "id");
    const RuleType& type = ruleType(fields::text(notif, "type"));
    rule.type = QString::fromLatin1(type.name);
    rule.cat = QString::fromLatin1(type.cat);
    rule.title = fields::trimmedText(notif, "title");
    rule.text = fields::trimmedText(notif, "text");
    // Kept in 64 bits until the range check has passed. Narrowed earlier, 4294967297 would turn
    // into 1 and be accepted.
    const qint64 days = fields::integer(notif, "days");
    // The order of the checks decides which error is reported: with both title and text blank, the
    // caller hears of the title. Trimming came first, so a title of spaces counts as empty.
    if (rule.title.isEmpty())
        throw Refusal(kNoTitle);
    if (rule.text.isEmpty())
        throw Refusal(kNoText);
    if (days < 1 || days > type.maxDays)
        throw Refusal(errors::kInvalid);
    rule.days = int(days);
    return rule;
}

} // namespace

Reply customnotiflist(RequestContext& context) {
    Json list = Json::array();
    for (const FarmRuleRow& rule : FarmRuleStore(context.db).rules(context.caller->farm))
        list.push_back(ruleJson(rule));
    return Reply::ok(std::move(list));
}

Reply editcustomnotif(RequestContext& context) {
    FarmRuleRow rule = sentRule(fields::object(context.body, "notif"));
    const qint64 farm = context.caller->farm;
    DerivedData derived(context.db);
    const QDate today = derived.current(farm);
    FarmRuleStore rules(context.db);
    Database::Transaction tx(context.db);
    // Id 0 stands for a new rule; another id must name a rule this farm already has.
    if (rule.id == 0) {
        rule.id = rules.insert(farm, rule, dateText(today), nowText());
    } else {
        const std::optional<FarmRuleRow> stored = rules.rule(farm, rule.id);
        if (!stored)
            throw Refusal(errors::kNotFound);
        // The update does not write the type, so a changed type is refused here instead of being
        // dropped without notice.
        if (stored->type != rule.type)
            throw Refusal(errors::kInvalid);
        rules.update(farm, rule, nowText());
    }
    // Run after the rule is written and before the commit, so the refresh can see the new rule and
    // both changes are committed together.
    derived.refreshFarm(farm, today);
    tx.commit();
    return Reply::ok(rule.id);
}

Reply delcustomnotif(RequestContext& context) {
    const qint64 id = fields::integer(fields::object(context.body, "notif"), "id");
    const qint64 farm = context.caller->farm;
    DerivedData derived(context.db);
    const QDate today = derived.current(farm);
    Database::Transaction tx(context.db);
    // Nothing was deleted, so the refresh is skipped and the transaction is not committed.
    if (!FarmRuleStore(context.db).remove(farm, id))
        throw Refusal(errors::kNotFound);
    derived.refreshFarm(farm, today);
    tx.commit();
    return Reply::ok(true);
}

} // namespace velbrook::service
