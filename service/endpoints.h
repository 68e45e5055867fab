#pragma once

#include "envelope.h"
#include "request_context.h"

#include <QByteArray>
#include <functional>
#include <map>
#include <string>

namespace velbrook::service {

using Handler = std::function<Reply(RequestContext&)>;

struct Endpoint {
    enum class Access { Open, Session }; // Session: needs a valid session token
    enum class Body { Object, Ignored }; // Ignored: the body is not even parsed ("ping")

    Access access = Access::Session;
    Body body = Body::Object;
    Handler handler;
};

// The table of /app1/ endpoint names and the one place where every call passes the same checks.
class Endpoints {
public:
    void add(const std::string& name, Endpoint endpoint);
    const Endpoint* find(const std::string& name) const;

    // Runs the checks in their fixed order and then the handler. May throw on an internal fault.
    Reply dispatch(const std::string& name, const QByteArray& body, const QByteArray& authorization,
                   Database& db) const;

private:
    std::map<std::string, Endpoint, std::less<>> m_table;
};

} // namespace velbrook::service
