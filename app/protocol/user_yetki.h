#pragma once

#include "record_json_fwd.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// The rights of an account on its farm: 1 grants, 0 withholds.
class UserYetki {
    Q_GADGET
    QML_VALUE_TYPE(userYetki)
    Q_PROPERTY(int hr MEMBER hr)
    Q_PROPERTY(int hw MEMBER hw)
    Q_PROPERTY(int hmw MEMBER hmw)
    Q_PROPERTY(int ras MEMBER ras)
    Q_PROPERTY(int mr MEMBER mr)
    Q_PROPERTY(int mw MEMBER mw)
    Q_PROPERTY(int fr MEMBER fr)
    Q_PROPERTY(int fw MEMBER fw)
    Q_PROPERTY(int set MEMBER set)

public:
    int hr = 1;  // see the herd: cattle list, events and reminders
    int hw = 1;  // change the herd's records
    int hmw = 1; // enter milk on an animal's card
    int ras = 1; // rations
    int mr = 1;  // see milk records
    int mw = 1;  // change milk records
    int fr = 1;  // see finance
    int fw = 1;  // change finance
    int set = 1; // change the farm's settings

    static UserYetki all();

    static std::optional<UserYetki> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const UserYetki&) const = default;
};
