/*
 * Builds the JSON bodies of the account replies from rows and structs that are already loaded;
 * nothing here reads the database. The objects are ordered_json, so keys go out in the order of
 * the assignments, and moving a line changes the reply text. The sign-in reply nests the rights as
 * numbers, while the member list puts them flat in each user without that conversion.
 */
#include "account_records.h"

namespace velbrook::service::records {

namespace {

using Json = nlohmann::ordered_json;

// The casts write each right as a number, 0 or 1 for a flag; a plain bool would come out as true
// or false.
Json rightsObject(const Rights& r) {
    Json yetki = Json::object();
    yetki["hr"] = int(r.hr);
    yetki["hw"] = int(r.hw);
    yetki["hmw"] = int(r.hmw);
    yetki["ras"] = int(r.ras);
    yetki["mr"] = int(r.mr);
    yetki["mw"] = int(r.mw);
    yetki["fr"] = int(r.fr);
    yetki["fw"] = int(r.fw);
    yetki["set"] = int(r.set);
    return yetki;
}

} // namespace

Json members(const std::vector<MemberRow>& rows, const QString& ownerEmail) {
    // Starting from an explicit array makes an empty member list come out as [] and not as null.
    Json users = Json::array();
    for (const MemberRow& row : rows) {
        const Rights& r = row.rights;
        Json user = Json::object();
        user["email"] = row.email.toStdString();
        user["hr"] = r.hr;
        user["hw"] = r.hw;
        user["hmw"] = r.hmw;
        user["mr"] = r.mr;
        user["mw"] = r.mw;
        user["fr"] = r.fr;
        user["fw"] = r.fw;
        user["ras"] = r.ras;
        user["set"] = r.set;
        users.push_back(std::move(user));
    }
    Json reply = Json::object();
    reply["users"] = std::move(users);
    reply["admin"] = ownerEmail.toStdString();
    return reply;
}

Json account(const Caller& caller, const AccountProfile& profile, const QByteArray& token) {
    Json user = Json::object();
    user["id"] = caller.id;
    // 0 stands for the caller's own farm: the owner of farm 7 gets shareId 0, a member of farm 7
    // gets 7.
    user["shareId"] = caller.ownsFarm() ? qint64(0) : caller.farm;
    user["email"] = caller.email.toStdString();
    user["admin"] = caller.ownsFarm();
    user["isim"] = profile.isim.toStdString();
    user["isletme"] = profile.isletme.toStdString();
    // Without a logo the key stays in the reply with a null value.
    user["logo"] = profile.logo ? Json(profile.logo->toStdString()) : Json(nullptr);
    user["yetki"] = rightsObject(caller.rights);
    user["login"] = profile.login;
    user["device"] = profile.device.toStdString();
    user["token"] = token.toStdString();
    return user;
}

Json settings(const FarmSettings& s) {
    Json data = Json::object();
    data["units"] = s.units.toStdString();
    data["currency"] = s.currency.toStdString();
    data["weannotif"] = s.weannotif;
    data["weanday"] = s.weanday;
    data["pregnotif"] = s.pregnotif;
    data["pregday"] = s.pregday;
    data["drynotif"] = s.drynotif;
    data["dryday"] = s.dryday;
    return data;
}

} // namespace velbrook::service::records
