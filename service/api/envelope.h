#pragma once

#include <QByteArray>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace velbrook::service {

struct Reply;
struct RequestContext;

// Work that must not run on the event loop (password hashing), and the rest of the call once it is done.
struct Deferred {
    std::function<void()> work;                   // on a worker thread: no database, nothing shared
    std::function<Reply(RequestContext&)> finish; // back on the event loop, with the call's context
};

// What a handler answers: success with data, or a refusal with an error key and no data.
struct Reply {
    std::string error;           // "" on success
    nlohmann::ordered_json data; // null on a refusal

    static Reply ok(nlohmann::ordered_json data);
    static Reply refuse(std::string_view errorKey);
    // The answer comes later: `work` runs off the event loop, then `finish` answers (or defers again).
    static Reply after(std::function<void()> work, std::function<Reply(RequestContext&)> finish);

    std::shared_ptr<Deferred> deferred; // set by after()

    bool succeeded() const { return error.empty(); }
    // {"error": ..., "data": ...}: both keys always, in this order.
    QByteArray envelope() const;
    // Writes the envelope now and drops `data` (a reader thread does it, so the loop only sends the bytes).
    void encode();

    QByteArray encoded; // set by encode()
};

} // namespace velbrook::service
