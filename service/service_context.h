#pragma once

#include "data_dir.h"

#include <QString>
#include <QUrl>

namespace velbrook::service {

class Database;

// What every handler may use besides its request: the database, the data folders and the settings of this
// run.
struct ServiceContext {
    Database& db;
    DataDir dataDir;
    QString googlePasswordText;
    QString latestVersion; // empty: no update notice
    QUrl downloadUrl;
};

} // namespace velbrook::service
