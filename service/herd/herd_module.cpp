/*
 * Adds, changes and deletes a farm's herd groups and supplies the migration steps for their table.
 * Both handlers take the farm from the caller, not from the request, and run their checks and
 * HerdStore writes inside one transaction, so a refusal leaves before the commit with nothing
 * changed.
 */
#include "herd_module.h"

#include "database.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "herd_store.h"
#include "request_context.h"
#include "request_fields.h"
#include "time_text.h"

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

constexpr char kGroupNameError[] = "HerdPick_gruperr";
constexpr char kGroupColorError[] = "HerdPick_renkerr";
// The same upper limit stands in the table's CHECK, so raising it here alone would let color 25
// through only for the database to reject it.
constexpr int kLastColor = 24;

// Names compare ignoring case (full case folding, so "SAĞMAL" and "sağmal" are one name).
bool nameTaken(const std::vector<HerdGroup>& groups, const QString& name, qint64 except) {
    const QString folded = name.toCaseFolded();
    for (const HerdGroup& group : groups) {
        // The group being changed is skipped, so group 5 can go from "sağmal" to "SAĞMAL" while
        // another group of the farm can take neither.
        if (group.id != except && group.name.toCaseFolded() == folded)
            return true;
    }
    return false;
}

// `count` is not read: the members are counted from the animals.
Reply addherd(RequestContext& context) {
    const Json& herd = fields::object(context.body, "herd");
    const qint64 id = fields::integer(herd, "id");
    const QString name = fields::trimmedText(herd, "name");
    const qint64 color = fields::integer(herd, "color");
    const qint64 farm = context.caller->farm;

    HerdStore store(context.db);
    Database::Transaction tx(context.db);
    // An id of 1 or more changes that group; 0 or less adds one, and the reply then carries the
    // new row's id instead.
    if (id >= 1 && !store.exists(farm, id))
        throw Refusal(errors::kNotFound);
    if (name.isEmpty() || nameTaken(store.groups(farm), name, id))
        throw Refusal(kGroupNameError);
    // Tested as qint64 before the cast to int below, so an oversized number cannot wrap into the
    // range.
    if (color < 0 || color > kLastColor)
        throw Refusal(kGroupColorError);
    qint64 result = id;
    if (id >= 1)
        store.change(farm, id, name, int(color));
    else
        result = store.add(farm, name, int(color), nowText());
    tx.commit();
    return Reply::ok(result);
}

Reply delherd(RequestContext& context) {
    const qint64 id = fields::integer(context.body, "herd");
    const qint64 farm = context.caller->farm;
    HerdStore store(context.db);
    Database::Transaction tx(context.db);
    if (!store.exists(farm, id))
        throw Refusal(errors::kNotFound);
    store.remove(farm, id);
    tx.commit();
    return Reply::ok("success");
}

constexpr RightSet kHerdWrite = RightSet::of(Right::hw);
constexpr Identity kNone = Identity::none();

// clang-format off
constexpr Endpoint kRows[] = {
    // name      access           body          scope        rights      identity handler
    {"addherd", Access::Session, Body::Object, Scope::Farm, kHerdWrite, kNone,   addherd},
    {"delherd", Access::Session, Body::Object, Scope::Farm, kHerdWrite, kNone,   delherd},
};
// clang-format on

MigrationStep groupsStep() {
    // Groups go with their farm through the cascade. The index serves the lookups by farm_id.
    return {3,
            "herd groups",
            {
                QStringLiteral("CREATE TABLE herds (\n"
                               "  id INTEGER PRIMARY KEY,\n"
                               "  farm_id INTEGER NOT NULL REFERENCES farms (id) ON DELETE CASCADE,\n"
                               "  name TEXT NOT NULL,\n"
                               "  color INTEGER NOT NULL CHECK (color BETWEEN 0 AND 24),\n"
                               "  created_at TEXT NOT NULL\n"
                               ")"),
                QStringLiteral("CREATE INDEX herds_farm ON herds (farm_id)"),
            }};
}

} // namespace

void registerHerdEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

const std::vector<MigrationStep>& herdMigrations() {
    // Steps stand in rising number order, and the later ones work on the table that step 3
    // creates.
    static const std::vector<MigrationStep> steps{
        groupsStep(),
        {6, "group ids never given again", {}, {QStringLiteral("herds")}},
        {9, "group names inside the limits", {cutText("herds", "name", 64)}}};
    return steps;
}

} // namespace velbrook::service
