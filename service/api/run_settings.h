#pragma once

#include <QString>
#include <QUrl>

namespace velbrook::service {

// The settings of this run that handlers may read, as the options gave them.
struct RunSettings {
    QString dataDir;
    QString googlePasswordText;
    QString latestVersion; // empty: no update notice
    QUrl downloadUrl;
};

} // namespace velbrook::service
