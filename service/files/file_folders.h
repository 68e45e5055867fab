#pragma once

#include "http_request.h"

#include <QHttpServerResponse>
#include <QString>
#include <optional>

namespace velbrook::service {

class DataDir;
class RouteTable;

// A name that may be served from, or deleted in, a photo or logo folder: a letter or digit, then up to 127
// letters, digits, '.', '_' or '-', and no "..".
bool isServableName(const QString& name);

// GET /cowimages/<farm id>/<file>, /sireimages/<farm id>/<file> and /logos/<file>. Nothing when the path
// is not under one of these folders; 404 for a malformed name, a missing file, or a file that resolves
// outside its folder.
std::optional<QHttpServerResponse> serveFolderFile(const DataDir& dir, const HttpRequest& request);

// The three folders as GET routes; the log names only the folder, never the file.
void registerFolderRoutes(RouteTable& routes, const DataDir& dir);

} // namespace velbrook::service
