#pragma once

#include <QString>

namespace velbrook::service {

// A farm's settings; the defaults are what a farm has before it saves any.
struct FarmSettings {
    QString units = QStringLiteral("birim_metric");
    QString currency = QStringLiteral("TRY");
    bool weannotif = true;
    int weanday = 60;
    bool pregnotif = true;
    int pregday = 35;
    bool drynotif = true;
    int dryday = 60;
};

} // namespace velbrook::service
