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
    // Session: a valid session token is required. SessionOptional: a valid token is used when present
    // ("dgetuser" signs in by token or by credentials).
    enum class Access { Open, Session, SessionOptional };
    // Ignored: the body is not even parsed ("ping"). Multipart: a photo upload.
    enum class Body { Object, Ignored, Multipart };
    // Farm: `sid` must be the caller's farm. FarmOrOwn: also the caller's own id (the sire calls).
    enum class Scope { None, Farm, FarmOrOwn };
    // The right the call needs on the caller's farm; Owner: only the farm's owner.
    enum class Need { Nothing, Hr, Hw, Hmw, Ras, Mr, Mw, Fr, Fw, Set, Owner };

    Access access = Access::Session;
    Body body = Body::Object;
    Scope scope = Scope::Farm;
    Need need = Need::Nothing;
    Handler handler;

    static Endpoint open(Handler handler, Body body = Body::Object) {
        return {Access::Open, body, Scope::None, Need::Nothing, std::move(handler)};
    }
    static Endpoint session(Scope scope, Need need, Handler handler, Body body = Body::Object) {
        return {Access::Session, body, scope, need, std::move(handler)};
    }
};

// One /app1/ call as it arrived.
struct IncomingCall {
    std::string name;
    QByteArray body;
    QByteArray contentType;
    QByteArray authorization; // the raw Authorization header value; never logged
};

struct DispatchResult {
    Reply reply;
    qint64 callerId = 0; // 0: no valid session
};

// The table of /app1/ endpoint names and the one place where every call passes the same checks.
class Endpoints {
public:
    void add(const std::string& name, Endpoint endpoint);
    const Endpoint* find(const std::string& name) const;

    // Runs the checks in their fixed order and then the handler. May throw on an internal fault.
    DispatchResult dispatch(const IncomingCall& call, const ServiceContext& service) const;

private:
    std::map<std::string, Endpoint, std::less<>> m_table;
};

} // namespace velbrook::service
