/*
 * Handles the requests that list, invite, edit and remove the members of a farm. An entry code is
 * first issued unsaved with a short life, then saved with its rights and a longer one; from then
 * on the owner sees it in the list beside the members and can edit or remove it like them. The
 * handlers take the farm from the caller, not from the body, and leave the SQL to MemberStore.
 * Each change is committed before the reply is built, and a refusal is thrown before that commit.
 * The table at the end ties each request name to its handler and to the rights it demands.
 */
#include "account_module.h"
#include "account_records.h"
#include "database.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "member_store.h"
#include "request_context.h"
#include "request_fields.h"
#include "time_text.h"

#include <QRandomGenerator>

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

// I, O, 0 and 1 are left out, which leaves 32 characters that are harder to misread.
constexpr char kCodeLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int kCodeLength = 10;
constexpr int kCodesPerDay = 20;
constexpr qint64 kHour = 60 * 60;
// Both lives are in seconds. The longer one counts from the moment of saving, not from the issue,
// so a code saved after 50 minutes still gets its full 48 hours.
constexpr qint64 kUnsavedLife = kHour;
constexpr qint64 kSavedLife = 48 * kHour;
constexpr qint64 kDay = 24 * kHour;

// The array's size includes its closing null, hence the minus one: bounded(32) yields 0 to 31.
// With the ending, a code is 12 characters long.
QString newCode() {
    QString code;
    for (int i = 0; i < kCodeLength; ++i)
        code += QLatin1Char(kCodeLetters[QRandomGenerator::system()->bounded(int(sizeof kCodeLetters) - 1)]);
    return code + QStringLiteral("?U");
}

// The nine rights of a `yetki` object: each the integer 0 or 1, a missing one 0.
Rights rightsOf(const Json& yetki) {
    if (!yetki.is_object())
        throw Refusal(errors::kInvalid);
    return Rights::fromKeys([&yetki](const char* key) {
        const auto it = yetki.find(key);
        if (it == yetki.end())
            return false;
        // The type is checked before the value is read, so true, "1" and 1.0 are all refused, not
        // converted.
        if (!it->is_number_integer() || (it->get<qint64>() != 0 && it->get<qint64>() != 1))
            throw Refusal(errors::kInvalid);
        return it->get<qint64>() == 1;
    });
}

// A new member reads the herd; the owner grants more.
Rights newMemberRights() {
    Rights r;
    r.hr = true;
    return r;
}

Reply synclist(RequestContext& context) {
    const qint64 farm = context.caller->farm;
    MemberStore members(context.db);
    const QString now = nowMoment();
    std::vector<MemberRow> rows;
    {
        // Lapsed codes are cleared and committed before the list is read. Members come first in
        // the reply; pending codes follow for the owner alone.
        Database::Transaction tx(context.db);
        members.dropLapsedCodes(farm, now, momentFromNow(-kDay));
        tx.commit();
    }
    rows = members.members(farm);
    if (context.caller->ownsFarm()) {
        for (MemberRow& code : members.pendingCodes(farm, now))
            rows.push_back(std::move(code));
    }
    return Reply::ok(records::members(rows, members.ownerEmail(farm)));
}

Reply syncentrycode(RequestContext& context) {
    const qint64 farm = context.caller->farm;
    MemberStore members(context.db);
    Database::Transaction tx(context.db);
    // The count and the insert share one transaction. With 19 codes counted in the last 24 hours
    // another is issued; with 20 the request is refused.
    if (members.codesIssuedSince(farm, momentFromNow(-kDay)) >= kCodesPerDay)
        throw Refusal(errors::kTooMany);
    QString code = newCode();
    while (members.codeTaken(code))
        code = newCode();
    members.issueCode(farm, code, context.caller->id, nowMoment(), momentFromNow(kUnsavedLife));
    tx.commit();
    return Reply::ok(code.toStdString());
}

Reply syncsavecode(RequestContext& context) {
    const QString code = fields::text(context.body, "user");
    // The client sends `{}` for "no rights given".
    const auto yetki = context.body.find("yetki");
    // A missing `yetki` and an empty object both give the new member's rights. Any other value,
    // null included, goes through rightsOf and is refused if malformed.
    const bool given = yetki != context.body.end() && !(yetki->is_object() && yetki->empty());
    const Rights rights = given ? rightsOf(*yetki) : newMemberRights();
    Database::Transaction tx(context.db);
    if (!MemberStore(context.db)
             .saveCode(context.caller->farm, context.caller->id, code, rights, nowMoment(),
                       momentFromNow(kSavedLife)))
        throw Refusal(errors::kNotFound);
    tx.commit();
    return Reply::ok(true);
}

// `user` is tried as a member's e-mail first and as a pending code second. The rights replace the
// whole set: a key left out is read as 0 and does not keep its stored value.
Reply syncedit(RequestContext& context) {
    const qint64 farm = context.caller->farm;
    const QString user = fields::text(context.body, "user");
    const Rights rights = rightsOf(fields::object(context.body, "yetki"));
    if (emailsMatch(user, context.caller->email))
        throw Refusal(errors::kInvalid);
    MemberStore members(context.db);
    Database::Transaction tx(context.db);
    if (const std::optional<qint64> member = members.memberId(farm, user))
        members.setMemberRights(farm, *member, rights);
    else if (!members.setCodeRights(farm, user, rights, nowMoment()))
        throw Refusal(errors::kNotFound);
    tx.commit();
    return Reply::ok(true);
}

// The owner removes a member or a pending code; a member may only leave.
Reply syncdelete(RequestContext& context) {
    const Caller& caller = *context.caller;
    const QString user = fields::text(context.body, "user");
    MemberStore members(context.db);
    Database::Transaction tx(context.db);
    // The order of the branches carries the rule: a caller who is not the owner is dealt with
    // first and can name only their own e-mail, and the owner's own e-mail is refused before any
    // lookup.
    if (!caller.ownsFarm()) {
        if (!emailsMatch(user, caller.email))
            throw Refusal(errors::kRight);
        members.removeMember(caller.farm, caller.id);
    } else if (emailsMatch(user, caller.email)) {
        throw Refusal(errors::kInvalid);
    } else if (const std::optional<qint64> member = members.memberId(caller.farm, user)) {
        members.removeMember(caller.farm, *member);
    } else if (!members.removeCode(caller.farm, user, nowMoment())) {
        throw Refusal(errors::kNotFound);
    }
    tx.commit();
    return Reply::ok(true);
}

constexpr RightSet kAnyMember = RightSet::anyMember();
constexpr RightSet kOwner = RightSet::of(Right::owner);
// `user` names another account here, so it is no identity key.
constexpr Identity kNone = Identity::none();
// For the two requests whose handlers read nothing from the body themselves.
constexpr Identity kEmail = Identity::emailKey();

// clang-format off
constexpr Endpoint kRows[] = {
    // name            access           body          scope        rights      identity handler
    {"synclist",      Access::Session, Body::Object, Scope::Farm, kAnyMember, kEmail,  synclist, kReads},
    {"syncentrycode", Access::Session, Body::Object, Scope::Farm, kOwner,     kEmail,  syncentrycode},
    {"syncsavecode",  Access::Session, Body::Object, Scope::Farm, kOwner,     kNone,   syncsavecode},
    {"syncedit",      Access::Session, Body::Object, Scope::Farm, kOwner,     kNone,   syncedit},
    {"syncdelete",    Access::Session, Body::Object, Scope::Farm, kAnyMember, kNone,   syncdelete},
};
// clang-format on

} // namespace

void registerMemberEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
