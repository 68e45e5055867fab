#pragma once

#include "envelope.h"
#include "rights.h"

#include <string_view>

namespace velbrook::service {

struct RequestContext;

// How a call proves who it is. Session: a valid session token is required. SessionOptional: a valid token
// is used when present ("dgetuser" signs in by token or by credentials). Open: no token is looked at.
enum class Access { Open, Session, SessionOptional };

// Object: a JSON object. Ignored: the body is not even parsed ("ping"). Multipart: a photo upload form.
enum class Body { Object, Ignored, Multipart };

// Farm: `sid` must be the caller's farm. FarmOrOwn: the caller's own id is accepted too (the sire calls).
enum class Scope { None, Farm, FarmOrOwn };

// The identity keys a request carries. A listed key must be present with its JSON type; every identity key
// present, listed or not, must name the caller (`email` may be "" for "the caller"; `user` may not).
struct Identity {
    bool email = false;
    bool uid = false;
    bool user = false; // the caller's e-mail under the key "user" ("syncjointo")

    static constexpr Identity none() { return {}; }
    static constexpr Identity emailKey() { return {true, false, false}; }
    static constexpr Identity emailAndUid() { return {true, true, false}; }
    static constexpr Identity uidAndUser() { return {false, true, true}; }
};

using Handler = Reply (*)(RequestContext&);

// Where a row's handler runs. Writer: on the one writer, in arrival order. Readers: on a reader thread with
// its read-only connection. Here: on the network thread that read the request, with that thread's own
// read-only connection, saving two hand-overs; only for reads whose work and reply stay small whatever the
// farm's size, since the thread's other connections wait meanwhile.
enum class Reads : unsigned char { No, Readers, Here };

// One /app1/ endpoint: one row of a domain's table. The dispatcher runs every check the row states before
// the handler; the handler reads its fields, calls its store and writes its reply. A row marked `reads`
// runs its handler with a read-only connection (see Reads); every other row runs on the writer. A reading
// handler that needs to write after all (a derivation that turned stale) is run again on the writer, so the
// flag is a matter of speed, never of correctness.
struct Endpoint {
    std::string_view name;
    Access access;
    Body body;
    Scope scope;
    RightSet rights;
    Identity identity;
    Handler handler;
    Reads reads = Reads::No;
};

// The value of `reads` in a row that only reads.
inline constexpr Reads kReads = Reads::Readers;
// ... and in a row that only reads a few rows and answers a short reply.
inline constexpr Reads kQuickReads = Reads::Here;

} // namespace velbrook::service
