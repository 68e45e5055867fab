#include "endpoints.h"

#include "account_view.h"
#include "error_keys.h"
#include "refusal.h"
#include "request_body.h"
#include "request_fields.h"
#include "service_context.h"
#include "session_store.h"

#include <stdexcept>

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

const char* missingRightKey(Endpoint::Need need) {
    switch (need) {
    case Endpoint::Need::Hw:
        return errors::kHerdWrite;
    case Endpoint::Need::Hmw:
        return errors::kCowMilkWrite;
    case Endpoint::Need::Mw:
        return errors::kMilkWrite;
    case Endpoint::Need::Fw:
        return errors::kFinanceWrite;
    default:
        return errors::kRight;
    }
}

bool holds(const Caller& caller, Endpoint::Need need) {
    const Rights& r = caller.rights;
    switch (need) {
    case Endpoint::Need::Nothing:
        return true;
    case Endpoint::Need::Hr:
        return r.hr;
    case Endpoint::Need::Hw:
        return r.hw;
    case Endpoint::Need::Hmw:
        return r.hmw;
    case Endpoint::Need::Ras:
        return r.ras;
    case Endpoint::Need::Mr:
        return r.mr;
    case Endpoint::Need::Mw:
        return r.mw;
    case Endpoint::Need::Fr:
        return r.fr;
    case Endpoint::Need::Fw:
        return r.fw;
    case Endpoint::Need::Set:
        return r.set;
    case Endpoint::Need::Owner:
        return caller.ownsFarm();
    }
    return false;
}

// The identity and farm fields of a call, whether it came as JSON or as an upload form.
struct CallIdentity {
    std::optional<QString> email;
    std::optional<qint64> uid;
    std::optional<qint64> sid;
};

CallIdentity identityOf(const RequestContext& context, Endpoint::Body body) {
    CallIdentity identity;
    if (body == Endpoint::Body::Multipart) {
        identity.email = context.form.text("email");
        if (context.form.part("email") && !identity.email)
            throw Refusal(errors::kInvalid);
        if (const std::optional<QString> sid = context.form.text("sid")) {
            identity.sid = fields::decimalId(*sid);
            if (!identity.sid)
                throw Refusal(errors::kInvalid);
        }
        return identity;
    }
    identity.email = fields::optionalText(context.body, "email");
    if (context.body.contains("uid"))
        identity.uid = fields::integer(context.body, "uid");
    if (context.body.contains("sid"))
        identity.sid = fields::integer(context.body, "sid");
    return identity;
}

// Checks 2 to 5 of a call that holds a valid session: the e-mail and id it names are the caller's, its
// farm is the caller's farm, and the caller holds the right the endpoint needs.
void checkCall(const RequestContext& context, const Endpoint& endpoint) {
    const Caller& caller = *context.caller;
    const CallIdentity identity = identityOf(context, endpoint.body);
    if (identity.email && !identity.email->isEmpty() && !emailsMatch(*identity.email, caller.email))
        throw Refusal(errors::kSession);
    if (identity.uid && *identity.uid != caller.id)
        throw Refusal(errors::kSession);
    if (endpoint.scope != Endpoint::Scope::None) {
        if (!identity.sid)
            throw Refusal(errors::kInvalid);
        const bool own = endpoint.scope == Endpoint::Scope::FarmOrOwn && *identity.sid == caller.id;
        if (*identity.sid != caller.farm && !own)
            throw Refusal(errors::kFarm);
    }
    if (!holds(caller, endpoint.need))
        throw Refusal(missingRightKey(endpoint.need));
}

} // namespace

void Endpoints::add(const std::string& name, Endpoint endpoint) {
    if (!endpoint.handler || !m_table.emplace(name, std::move(endpoint)).second)
        throw std::logic_error("endpoint registered twice or without a handler: " + name);
}

const Endpoint* Endpoints::find(const std::string& name) const {
    const auto it = m_table.find(name);
    return it == m_table.end() ? nullptr : &it->second;
}

DispatchResult Endpoints::dispatch(const IncomingCall& call, const ServiceContext& service) const {
    const Endpoint* endpoint = find(call.name);
    RequestContext context{call.name, Json::object(), {}, service, service.db, std::nullopt, 0};
    DispatchResult result{Reply::refuse(errors::kInvalid), 0};

    // A malformed body is refused before the name is looked at, for known and unknown names alike.
    if (!endpoint || endpoint->body == Endpoint::Body::Object) {
        std::optional<Json> parsed = parseRequestObject(call.body);
        if (!parsed)
            return result;
        context.body = std::move(*parsed);
    }
    if (!endpoint) {
        result.reply = Reply::refuse(errors::kEndpoint);
        return result;
    }
    if (endpoint->body == Endpoint::Body::Multipart) {
        std::optional<MultipartForm> form = MultipartForm::parse(call.contentType, call.body);
        if (!form)
            return result;
        context.form = std::move(*form);
    }

    try {
        // Check 1: the session token. Everything after it works on the account the token names.
        if (endpoint->access != Endpoint::Access::Open) {
            SessionStore sessions(service.db);
            std::optional<SessionStore::Session> session;
            if (const std::optional<QByteArray> token = SessionStore::bearerToken(call.authorization))
                session = sessions.validate(*token);
            if (session)
                context.caller = loadCaller(service.db, session->accountId, session->tokenHash);
            if (!context.caller && endpoint->access == Endpoint::Access::Session)
                throw Refusal(errors::kSession);
            if (context.caller)
                result.callerId = context.caller->id;
        }
        if (endpoint->access == Endpoint::Access::Session)
            checkCall(context, *endpoint);
        // Check 6, that every record id names a record of the caller's farm, is each handler's: its
        // statements are all scoped by the caller's farm.
        result.reply = endpoint->handler(context);
        if (context.signedIn)
            result.callerId = context.signedIn;
    } catch (const Refusal& refusal) {
        result.reply = Reply::refuse(refusal.key);
    }
    return result;
}

} // namespace velbrook::service
