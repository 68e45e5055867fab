#pragma once

#include "login_type.h"
#include "record_json_fwd.h"
#include "user_yetki.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// An account of the farm service. A default-constructed value is the empty account, which stands
// for nobody signed in.
class VelbrookUser {
    Q_GADGET
    QML_VALUE_TYPE(velbrookUser)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(qint64 shareId MEMBER shareId)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(bool admin MEMBER admin)
    Q_PROPERTY(QString isim MEMBER isim)
    Q_PROPERTY(QString isletme MEMBER isletme)
    Q_PROPERTY(QString logo READ logoText)
    Q_PROPERTY(UserYetki yetki MEMBER yetki)
    Q_PROPERTY(int login READ loginCode)
    Q_PROPERTY(QString device MEMBER device)

public:
    qint64 id = 0;
    // The farm owner's account id while this account works on another farm, else 0.
    qint64 shareId = 0;
    QString email;
    bool admin = true;
    QString isim;    // the person's name
    QString isletme; // the farm's name
    std::optional<QString> logo;
    UserYetki yetki;
    LoginType::Value login = LoginType::velbrook;
    QString device; // kept for the service, not used here

    static VelbrookUser empty();

    bool isSignedIn() const { return !email.isEmpty(); }
    // The `sid` of farm-scoped requests.
    qint64 farmId() const { return shareId >= 1 ? shareId : id; }

    QString logoText() const { return logo.value_or(QString()); }
    int loginCode() const { return LoginType::code(login); }

    static std::optional<VelbrookUser> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const VelbrookUser&) const = default;
};
