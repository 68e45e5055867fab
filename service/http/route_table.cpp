/*
 * Keeps the registered routes in one list and picks the route for a path by a linear search. The
 * route find() returns lies inside that list, so registering another route can invalidate the
 * pointer, and the tail is a view into the caller's path.
 */
#include "route_table.h"

#include <stdexcept>

namespace velbrook::service {

void RouteTable::exact(const QString& path, Handler handler, Runs runs) {
    m_routes.push_back({path, true, Tail::Any, std::move(handler), runs});
}

void RouteTable::prefix(const QString& prefix, Tail tail, Handler handler, Runs runs) {
    // The slash makes a prefix match whole segments only: "/a/" does not take "/ab".
    if (!prefix.endsWith(QLatin1Char('/')))
        throw std::logic_error("a route prefix ends with '/'");
    m_routes.push_back({prefix, false, tail, std::move(handler), runs});
}

const RouteTable::Route* RouteTable::find(QStringView path, QStringView* tail) const {
    const Route* best = nullptr;
    for (const Route& route : m_routes) {
        if (route.exact) {
            if (path == route.path) {
                *tail = {};
                // An exact match ends the search, so it beats prefixes registered earlier or
                // later.
                return &route;
            }
            continue;
        }
        if (!path.startsWith(route.path))
            continue;
        // With prefix "/a/", OneSegment takes "/a/b" but not "/a/b/c"; an empty tail passes too.
        if (route.tail == Tail::OneSegment && path.mid(route.path.size()).contains(QLatin1Char('/')))
            continue;
        // Strictly longer, so of two equal prefixes the one registered first wins.
        if (!best || route.path.size() > best->path.size())
            best = &route;
    }
    if (!best)
        return nullptr;
    *tail = path.mid(best->path.size());
    return best;
}

QHttpServerResponse emptyResponse(QHttpServerResponse::StatusCode status, const QByteArray& allow) {
    QHttpServerResponse response(QByteArray(), QByteArray(), status);
    if (status == QHttpServerResponse::StatusCode::MethodNotAllowed && !allow.isEmpty())
        response.setHeader("Allow", allow);
    return response;
}

} // namespace velbrook::service
