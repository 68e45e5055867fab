/*
 * Reads and writes the signed-in account as JSON, turning the login type into its integer code and
 * back on the way.
 */
#include "velbrook_user.h"

#include "json_read.h"
#include "json_write.h"

VelbrookUser VelbrookUser::empty() {
    // The empty e-mail is what makes isSignedIn() false; the rights and admin still start out
    // granted, so they cannot tell that nobody is signed in.
    return VelbrookUser{};
}

std::optional<VelbrookUser> VelbrookUser::fromJson(simdjson::dom::element json) {
    VelbrookUser u;
    // The login type travels as an integer, so it is read into this local and converted to the
    // enum afterwards.
    qint64 login = 0;
    JsonReader r(json);
    r.required("id", u.id)
        .defaulted("shareId", u.shareId)
        .defaulted("email", u.email)
        .defaulted("admin", u.admin)
        .defaulted("isim", u.isim)
        .defaulted("isletme", u.isletme)
        .nullable("logo", u.logo)
        .defaulted("yetki", u.yetki)
        .defaulted("login", login)
        .defaulted("device", u.device);
    u.login = LoginType::fromRawValue(login);
    return r.result(u);
}

nlohmann::ordered_json VelbrookUser::toJson() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["shareId"] = shareId;
    j["email"] = email;
    j["admin"] = admin;
    j["isim"] = isim;
    j["isletme"] = isletme;
    // Writes the optional itself, not logoText(), which would turn a missing logo into an empty
    // text.
    j["logo"] = logo;
    j["yetki"] = yetki;
    j["login"] = loginCode();
    j["device"] = device;
    return j;
}
