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

namespace velbrook::service {

// A call whose handler deferred: its context lives on until the rest has run.
struct PendingCall {
    RequestContext context;
    std::shared_ptr<Deferred> deferred;
    qint64 callerId = 0;
    const Endpoint* endpoint = nullptr;
    QByteArray authorization;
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

} // namespace

Dispatcher::Dispatcher(const EndpointTable& endpoints, Database& db, const RunSettings& settings)
    : m_endpoints(endpoints), m_db(db), m_settings(settings),
      // The writer and the thread that reads requests take a core each; readers share the rest and at
      // least two.
      m_readers(std::max(QThread::idealThreadCount() - 1, 2), db.file()) {
    // Password hashing takes 19 MiB and some 20 ms a call; a few at a time keep a sign-in storm bounded.
    m_workers.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 2, 4));
}

DispatchResult Dispatcher::dispatch(const Endpoint* endpoint, const IncomingCall& call, Database& db,
                                    SessionCache& sessions) const {
    RequestContext context{endpoint ? endpoint->name : std::string_view(call.name),
                           Json::object(),
                           {},
                           m_settings,
                           db,
                           std::nullopt,
                           0};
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
    if (endpoint->body == Body::Multipart) {
        std::optional<MultipartForm> form = MultipartForm::parse(call.contentType, call.body);
        if (!form)
            return result;
        context.form = std::move(*form);
    }

    const quint64 statementsBefore = db.statementCount();
    try {
        // The session check and the handler share one snapshot (on the writer the first write ends it).
        std::optional<Database::ReadScope> reads;
        if (endpoint->access != Access::Open || db.readOnly())
            reads.emplace(db);
        // Check 1: the session token. Everything after it works on the account the token names.
        if (endpoint->access != Access::Open) {
            if (const std::optional<QByteArray> token = SessionStore::bearerToken(call.authorization))
                context.caller = SessionStore(db, &sessions).callerFor(*token);
            if (!context.caller && endpoint->access == Access::Session)
                throw Refusal(errors::kSession);
            if (context.caller)
                result.callerId = context.caller->id;
        }
        if (endpoint->access == Access::Session)
            checkCall(context, *endpoint);
        // Check 6, that every record id names a record of the caller's farm, is each domain store's: its
        // statements are all scoped by the caller's farm.
        result.reply = endpoint->handler(context);
        if (context.signedIn)
            result.callerId = context.signedIn;
    } catch (const Refusal& refusal) {
        result.reply = Reply::refuse(refusal.key);
    } catch (const BusyError&) {
        result.reply = Reply::refuse(errors::kBusy);
    }
    // What a call costs the database, session check included; a benchmark compares it between farm sizes.
    qCDebug(lcSvcDb).noquote() << "call"
                               << QLatin1StringView(endpoint->name.data(), qsizetype(endpoint->name.size()))
                               << "ran" << (db.statementCount() - statementsBefore) << "statements";
    if (result.reply.deferred) {
        if (db.readOnly())
            throw WriteOnReader("a reading handler deferred its answer");
        result.pending = std::make_shared<PendingCall>(PendingCall{
            std::move(context), std::move(result.reply.deferred), result.callerId, endpoint, call.authorization});
        result.reply = Reply();
    }
    return result;
}

void Dispatcher::start(IncomingCall call, Done done) const {
    const Endpoint* endpoint = m_endpoints.find(call.name);
    auto shared = std::make_shared<const IncomingCall>(std::move(call));
    if (endpoint && endpoint->reads == Reads::Here) {
        if (ReaderPool::Connection* here = threadReader()) {
            read(endpoint, std::move(shared), here, std::move(done));
            return;
        }
    }
    // An unknown name only has its body read: any reader answers it.
    if (!endpoint || endpoint->reads != Reads::No) {
        m_readers.start(
            [this, endpoint, shared, done = std::move(done)](ReaderPool::Connection* reader) mutable {
                read(endpoint, std::move(shared), reader, std::move(done));
            });
        return;
    }
    QMetaObject::invokeMethod(&m_writer, [this, endpoint, shared, done = std::move(done)]() mutable {
        write(endpoint, *shared, std::move(done));
    });
}

void Dispatcher::read(const Endpoint* endpoint, std::shared_ptr<const IncomingCall> call,
                      ReaderPool::Connection* reader, Done done) const {
    if (reader) {
        try {
            DispatchResult result = dispatch(endpoint, *call, reader->db, reader->sessions);
            // The envelope is written here, so the thread that sends it only sends bytes.
            result.reply.encode();
            done(result, nullptr);
            return;
        } catch (const WriteOnReader&) {
            // Goes to the writer below: nothing was written, and the writer starts the call afresh.
        } catch (const std::exception& fault) {
            done(DispatchResult{}, fault.what());
            return;
        }
    }
    QMetaObject::invokeMethod(&m_writer,
                              [this, endpoint, call = std::move(call), done = std::move(done)]() mutable {
                                  write(endpoint, *call, std::move(done));
                              });
}

void Dispatcher::write(const Endpoint* endpoint, const IncomingCall& call, Done done) const {
    DispatchResult result;
    try {
        result = dispatch(endpoint, call, m_db, m_sessions);
    } catch (const std::exception& fault) {
        done(DispatchResult{}, fault.what());
        return;
    }
    if (result.pending) {
        resume(std::move(result.pending), std::move(done));
        return;
    }
    done(result, nullptr);
}

ReaderPool::Connection* Dispatcher::threadReader() const {
    const void* thread = QThread::currentThread();
    std::unique_lock lock(m_threadReadersMutex);
    if (m_drained)
        return nullptr;
    const auto it = m_threadReaders.find(thread);
    if (it != m_threadReaders.end())
        return it->second.get();
    const int index = ++m_threadReadersOpened;
    lock.unlock();
    // Opened outside the lock: the other network threads' reads go on meanwhile. A failed open is tried
    // again at the thread's next quick read.
    std::unique_ptr<ReaderPool::Connection> opened =
        ReaderPool::openConnection(m_db.file(), QStringLiteral("velbrook-network-%1").arg(index));
    if (!opened)
        return nullptr;
    lock.lock();
    if (m_drained) {
        lock.unlock();
        return nullptr; // closed here, on its own thread, by `opened`
    }
    return m_threadReaders.emplace(thread, std::move(opened)).first->second.get();
}

void Dispatcher::closeThreadReader() const {
    std::unique_ptr<ReaderPool::Connection> closing;
    {
        std::lock_guard lock(m_threadReadersMutex);
        const auto it = m_threadReaders.find(QThread::currentThread());
        if (it == m_threadReaders.end())
            return;
        closing = std::move(it->second);
        m_threadReaders.erase(it);
    }
    // Closed on the thread that opened it, outside the lock.
    closing.reset();
}

void Dispatcher::drain() const {
    m_readers.stop();
    m_workers.waitForDone();
    std::lock_guard lock(m_threadReadersMutex);
    m_drained = true;
}

Reply Dispatcher::finishPending(PendingCall& pending) const {
    RequestContext& context = pending.context;
    if (pending.endpoint && pending.endpoint->access == Access::Session) {
        // The session may have been signed out, the farm left or the right taken away meanwhile: what the
        // call stores is only stored if they still hold, as at its arrival.
        Database::ReadScope reads(m_db);
        const std::optional<QByteArray> token = SessionStore::bearerToken(pending.authorization);
        std::optional<Caller> caller = token ? SessionStore(m_db, &m_sessions).callerFor(*token) : std::nullopt;
        if (!caller || caller->id != pending.callerId)
            throw Refusal(errors::kSession);
        context.caller = std::move(caller);
        checkCall(context, *pending.endpoint);
    }
    return pending.deferred->finish(context);
}

void Dispatcher::resume(std::shared_ptr<PendingCall> pending, Done done) const {
    m_workers.start([this, pending, done = std::move(done)]() mutable {
        pending->deferred->work();
        QMetaObject::invokeMethod(&m_writer, [this, pending, done = std::move(done)]() mutable {
            DispatchResult result{Reply(), pending->callerId, nullptr};
            try {
                result.reply = finishPending(*pending);
            } catch (const Refusal& refusal) {
                result.reply = Reply::refuse(refusal.key);
            } catch (const BusyError&) {
                result.reply = Reply::refuse(errors::kBusy);
            } catch (const std::exception& fault) {
                done(result, fault.what());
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
        });
    });
}

} // namespace velbrook::service
