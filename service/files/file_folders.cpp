/*
 * Answers GET requests for photos and logos from three folders of the data directory. The checks
 * run in a fixed order: the first path segment picks the folder and how many segments must follow,
 * the decoded segments must fit the name rules, the method must be GET, and only then is the disk
 * touched. An empty result means the path belongs to none of the folders, which the route handler
 * turns into a 404.
 */
#include "file_folders.h"

#include "data_dir.h"
#include "http_request.h"
#include "route_table.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace velbrook::service {

namespace {

using Status = QHttpServerResponse::StatusCode;

// 32 MiB, or 33,554,432 bytes. A file is read into memory whole, and a larger one is answered as
// if it were missing.
constexpr qint64 kMaxServedBytes = 32 * 1024 * 1024;

QHttpServerResponse notFound() {
    return QHttpServerResponse(QByteArray(), QByteArray(), Status::NotFound);
}

// Checks the text without converting it: "007" passes and stays "007" in the path.
bool isFarmId(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    return digits.match(text).hasMatch();
}

// The file's bytes when `folder/relative` names a regular file that really lies inside `folder`: the
// canonical path check also catches links that point elsewhere.
std::optional<QByteArray> readInside(const QString& folder, const QString& relative) {
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(folder + QLatin1Char('/') + relative);
    const QString resolved = file.canonicalFilePath();
    // canonicalFilePath() gives an empty text for a path that does not exist, hence the two empty
    // checks. The "/" added to the root matters: without it, a file in /data/logos2 would count as
    // inside /data/logos.
    if (root.isEmpty() || resolved.isEmpty() || !resolved.startsWith(root + QLatin1Char('/')) ||
        !file.isFile() || file.size() > kMaxServedBytes)
        return std::nullopt;
    // Opens the resolved path, the one just compared with the root, and not the path as it was
    // requested.
    QFile handle(resolved);
    if (!handle.open(QIODevice::ReadOnly))
        return std::nullopt;
    return handle.readAll();
}

} // namespace

// The pattern alone would let "a..b" through, so ".." is refused separately; single dots, as in
// "a.b.jpg", are fine.
bool isServableName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,127}$"));
    return pattern.match(name).hasMatch() && !name.contains(QLatin1StringView(".."));
}

std::optional<QHttpServerResponse> serveFolderFile(const DataDir& dir, const HttpRequest& request) {
    // Split the path as sent and decode each segment on its own, so an encoded "/" stays inside its segment
    // (and then fails the name rule).
    const QByteArray rawPath = request.url().path(QUrl::FullyEncoded).toUtf8();
    QList<QByteArray> rawSegments = rawPath.split('/');
    // The leading "/" yields an empty first piece: "/logos/a.png" splits into "", "logos" and
    // "a.png". With fewer than three pieces, as in "/logos", no file is named.
    if (rawSegments.size() < 3 || !rawSegments.first().isEmpty())
        return std::nullopt;
    rawSegments.removeFirst();
    const QByteArray area = rawSegments.first();
    QString folder;
    // The number of segments after the area: farm id and file for photos, the file alone for
    // logos.
    qsizetype depth = 0;
    if (area == "cowimages") {
        folder = dir.cowImages();
        depth = 2;
    } else if (area == "sireimages") {
        folder = dir.sireImages();
        depth = 2;
    } else if (area == "logos") {
        folder = dir.logos();
        depth = 1;
    } else {
        return std::nullopt;
    }

    QStringList segments;
    for (qsizetype i = 1; i < rawSegments.size(); ++i)
        segments.append(QString::fromUtf8(QByteArray::fromPercentEncoding(rawSegments[i])));
    // Comes before the method check, so a POST to a malformed name gets 404 and not 405.
    if (segments.size() != depth || (depth == 2 && !isFarmId(segments.first())) ||
        !isServableName(segments.last()))
        return notFound();
    if (request.method() != HttpRequest::Method::Get) {
        QHttpServerResponse refused(QByteArray(), QByteArray(), Status::MethodNotAllowed);
        refused.setHeader("Allow", "GET");
        return refused;
    }

    const std::optional<QByteArray> bytes = readInside(folder, segments.join(QLatin1Char('/')));
    if (!bytes)
        return notFound();
    // Only a logo can go out as PNG, judged by its ending in either case; files of the two photo
    // folders are sent as JPEG whatever their ending.
    const bool png = depth == 1 && segments.last().endsWith(QLatin1StringView(".png"), Qt::CaseInsensitive);
    QHttpServerResponse response(png ? QByteArrayLiteral("image/png") : QByteArrayLiteral("image/jpeg"),
                                 *bytes);
    // 1,209,600 seconds are 14 days. A file replaced under the same name can stay unseen in caches
    // that long.
    response.setHeader("Cache-Control", "public, max-age=1209600");
    return response;
}

void registerFolderRoutes(RouteTable& routes, const DataDir& dir) {
    // Captures a copy of `dir`, so the routes do not depend on how long the caller's object lives.
    const auto serve = [dir](const HttpRequest& request, QStringView, CallNote& note) -> QHttpServerResponse {
        std::optional<QHttpServerResponse> response = serveFolderFile(dir, request);
        // Photo names are unguessable and work like keys: only the folder reaches the log.
        note.area =
            response ? request.url().path().section(QLatin1Char('/'), 1, 1) : QStringLiteral("unknown path");
        return response ? std::move(*response) : notFound();
    };
    for (const char* folder : {"/cowimages/", "/sireimages/", "/logos/"})
        routes.prefix(QLatin1StringView(folder), RouteTable::Tail::Any, serve, RouteTable::Runs::Network);
}

} // namespace velbrook::service
