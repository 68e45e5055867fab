#include "dispatcher.h"

#include "database.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "request_body.h"
#include "request_context.h"
#include "request_fields.h"
#include "service_log.h"
#include "session_store.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>

namespace velbrook::service {

// A call whose handler deferred: its context lives on until the rest has run.
struct PendingCall {
    RequestContext context;
    std::shared_ptr<Deferred> deferred;
    qint64 callerId = 0;
    const Endpoint* reader = nullptr; // set while a reading handler waits for a reader thread
    quint64 statements = 0;           // run for the call so far, on any connection
};

namespace {

using Json = nlohmann::ordered_json;

// The identity and farm fields of a call, whether it came as JSON or as an upload form.
struct CallIdentity {
    std::optional<QString> email;
    std::optional<qint64> uid;
    std::optional<QString> user;
    std::optional<qint64> sid;
};

CallIdentity identityOf(const RequestContext& context, const Endpoint& endpoint) {
    CallIdentity identity;
    if (endpoint.body == Body::Multipart) {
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
    if (endpoint.identity.user)
        identity.user = fields::text(context.body, "user");
    if (context.body.contains("sid"))
        identity.sid = fields::integer(context.body, "sid");
    return identity;
}

// Checks 2 to 5 of a call that holds a valid session: the e-mail and id it names are the caller's, its
// farm is the caller's farm, and the caller holds a right the endpoint accepts. Then the identity keys the
// endpoint lists must be there.
void checkCall(const RequestContext& context, const Endpoint& endpoint) {
    const Caller& caller = *context.caller;
    const CallIdentity identity = identityOf(context, endpoint);
    if (identity.email && !identity.email->isEmpty() && !emailsMatch(*identity.email, caller.email))
        throw Refusal(errors::kSession);
    if (identity.uid && *identity.uid != caller.id)
        throw Refusal(errors::kSession);
    if (identity.user && !emailsMatch(*identity.user, caller.email))
        throw Refusal(errors::kSession);
    if (endpoint.scope != Scope::None) {
        if (!identity.sid)
            throw Refusal(errors::kInvalid);
        const bool own = endpoint.scope == Scope::FarmOrOwn && *identity.sid == caller.id;
        if (*identity.sid != caller.farm && !own)
            throw Refusal(errors::kFarm);
    }
    context.requireAny(endpoint.rights);
    if (endpoint.body == Body::Object) {
        if (endpoint.identity.email)
            fields::text(context.body, "email");
        if (endpoint.identity.uid)
            fields::integer(context.body, "uid");
    }
}

// The handler, with the refusals every call answers alike.
Reply runHandler(const Endpoint& endpoint, RequestContext& context) {
    try {
        return endpoint.handler(context);
    } catch (const Refusal& refusal) {
        return Reply::refuse(refusal.key);
    } catch (const BusyError&) {
        return Reply::refuse(errors::kBusy);
    }
}

// A lock another process holds is waited for as briefly as on the writer.
constexpr std::chrono::milliseconds kReaderBusyTimeout{200};

// The calling reader thread's own connection, opened at its first call; it lasts as long as the thread.
Database& readConnection(const QString& file) {
    static std::atomic<int> serial{0};
    thread_local std::unique_ptr<Database> reader;
    if (!reader || reader->file() != file) {
        reader.reset();
        auto opened = std::make_unique<Database>(QStringLiteral("velbrook-reader-%1").arg(++serial));
        opened->open(file);
        opened->setBusyTimeout(kReaderBusyTimeout);
        opened->setReadOnly();
        reader = std::move(opened);
    }
    return *reader;
}

void logStatements(std::string_view name, quint64 statements) {
    // What a call costs the database, session check included; a benchmark compares it between farm sizes.
    qCDebug(lcSvcDb).noquote() << "call" << QLatin1StringView(name.data(), qsizetype(name.size())) << "ran"
                               << statements << "statements";
}

} // namespace

Dispatcher::Dispatcher(const EndpointTable& endpoints, Database& db, const RunSettings& settings)
    : m_endpoints(endpoints), m_db(db), m_settings(settings) {
    // Password hashing takes 19 MiB and some 20 ms a call; a few at a time keep a sign-in storm bounded.
    m_workers.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 2, 4));
    m_readers.setMaxThreadCount(std::max(QThread::idealThreadCount(), 2));
    m_readers.setExpiryTimeout(-1);
}

DispatchResult Dispatcher::dispatch(const IncomingCall& call) const {
    const Endpoint* endpoint = m_endpoints.find(call.name);
    RequestContext context{call.name, Json::object(), {}, m_settings, m_db, std::nullopt, 0};
    DispatchResult result{Reply::refuse(errors::kInvalid), 0, nullptr};

    // A malformed body is refused before the name is looked at, for known and unknown names alike.
    if (!endpoint || endpoint->body == Body::Object) {
        std::optional<Json> parsed = parseRequestObject(call.body);
        if (!parsed)
            return result;
        context.body = std::move(*parsed);
    }
    if (!endpoint) {
        result.reply = Reply::refuse(errors::kEndpoint);
        return result;
    }
    // The row's name lives as long as the service; the call's may not outlive this function.
    context.endpoint = endpoint->name;
    if (endpoint->body == Body::Multipart) {
        std::optional<MultipartForm> form = MultipartForm::parse(call.contentType, call.body);
        if (!form)
            return result;
        context.form = std::move(*form);
    }

    const quint64 statementsBefore = m_db.statementCount();
    bool toReader = false;
    try {
        // The session check and a handler on the writer share one snapshot (the first write ends it).
        std::optional<Database::ReadScope> reads;
        // Check 1: the session token. Everything after it works on the account the token names.
        if (endpoint->access != Access::Open) {
            reads.emplace(m_db);
            if (const std::optional<QByteArray> token = SessionStore::bearerToken(call.authorization))
                context.caller = SessionStore(m_db, &m_sessions).callerFor(*token);
            if (!context.caller && endpoint->access == Access::Session)
                throw Refusal(errors::kSession);
            if (context.caller)
                result.callerId = context.caller->id;
        }
        if (endpoint->access == Access::Session)
            checkCall(context, *endpoint);
        // Check 6, that every record id names a record of the caller's farm, is each domain store's: its
        // statements are all scoped by the caller's farm.
        if (endpoint->reads) {
            toReader = true;
        } else {
            result.reply = endpoint->handler(context);
            if (context.signedIn)
                result.callerId = context.signedIn;
        }
    } catch (const Refusal& refusal) {
        result.reply = Reply::refuse(refusal.key);
    } catch (const BusyError&) {
        result.reply = Reply::refuse(errors::kBusy);
    }
    const quint64 statements = m_db.statementCount() - statementsBefore;
    if (toReader) {
        result.pending = std::make_shared<PendingCall>(
            PendingCall{std::move(context), nullptr, result.callerId, endpoint, statements});
        result.reply = Reply();
        return result;
    }
    logStatements(call.name, statements);
    if (result.reply.deferred) {
        result.pending = std::make_shared<PendingCall>(
            PendingCall{std::move(context), std::move(result.reply.deferred), result.callerId});
        result.reply = Reply();
    }
    return result;
}

void Dispatcher::resume(std::shared_ptr<PendingCall> pending, Done done) const {
    if (pending->reader) {
        read(std::move(pending), std::move(done));
        return;
    }
    m_workers.start([this, pending, done = std::move(done)]() mutable {
        pending->deferred->work();
        QMetaObject::invokeMethod(&m_loop, [this, pending, done = std::move(done)]() mutable {
            DispatchResult result{Reply(), pending->callerId, nullptr};
            try {
                result.reply = pending->deferred->finish(pending->context);
            } catch (const Refusal& refusal) {
                result.reply = Reply::refuse(refusal.key);
            } catch (const BusyError&) {
                result.reply = Reply::refuse(errors::kBusy);
            } catch (const std::exception& fault) {
                done(result, fault.what());
                return;
            }
            settle(std::move(pending), std::move(result), nullptr, std::move(done));
        });
    });
}

void Dispatcher::read(std::shared_ptr<PendingCall> pending, Done done) const {
    m_readers.start([this, pending, done = std::move(done)]() mutable {
        Reply reply;
        std::optional<std::string> fault;
        bool toWriter = false;
        try {
            Database& db = readConnection(m_db.file());
            const quint64 before = db.statementCount();
            RequestContext& call = pending->context;
            RequestContext local{
                call.endpoint, std::move(call.body), std::move(call.form), m_settings, db, call.caller, 0};
            try {
                const Database::ReadScope snapshot(db);
                reply = runHandler(*pending->reader, local);
                reply.encode();
            } catch (const WriteOnReader&) {
                toWriter = true;
            } catch (const std::exception& thrown) {
                fault = thrown.what();
            }
            // Kept for the writer, should the call go there.
            call.body = std::move(local.body);
            call.form = std::move(local.form);
            pending->statements += db.statementCount() - before;
        } catch (const std::exception& unopened) {
            qCWarning(lcSvcDb) << "a reader connection failed, the writer reads instead:" << unopened.what();
            toWriter = true;
        }
        QMetaObject::invokeMethod(&m_loop, [this, pending, done = std::move(done), reply = std::move(reply),
                                            fault = std::move(fault), toWriter]() mutable {
            const Endpoint& endpoint = *std::exchange(pending->reader, nullptr);
            DispatchResult result{std::move(reply), pending->callerId, nullptr};
            if (toWriter) {
                // The derivation turned stale (a new day, new settings): the writer brings it up to date.
                const quint64 before = m_db.statementCount();
                try {
                    result.reply = runHandler(endpoint, pending->context);
                } catch (const std::exception& thrown) {
                    fault = thrown.what();
                }
                pending->statements += m_db.statementCount() - before;
            }
            logStatements(endpoint.name, pending->statements);
            if (fault) {
                done(DispatchResult{Reply(), pending->callerId, nullptr}, fault->c_str());
                return;
            }
            settle(std::move(pending), std::move(result), nullptr, std::move(done));
        });
    });
}

void Dispatcher::settle(std::shared_ptr<PendingCall> pending, DispatchResult result, const char* fault,
                        Done done) const {
    if (fault) {
        done(result, fault);
        return;
    }
    if (pending->context.signedIn)
        result.callerId = pending->context.signedIn;
    if (result.reply.deferred) {
        pending->deferred = std::move(result.reply.deferred);
        resume(std::move(pending), std::move(done));
        return;
    }
    done(result, nullptr);
}

} // namespace velbrook::service
