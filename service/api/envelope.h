#pragma once

#include <QByteArray>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace velbrook::service {

class Database;
struct Reply;
struct RequestContext;
class SpooledBody;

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
    // Success whose whole envelope the handler wrote as JSON text itself, into a file (a list too long to
    // build as a tree or to hold in memory while a slow client takes it).
    static Reply okSpooled(std::shared_ptr<SpooledBody> envelope);
    static Reply refuse(std::string_view errorKey);
    // The answer comes later: `work` runs off the event loop, then `finish` answers (or defers again).
    static Reply after(std::function<void()> work, std::function<Reply(RequestContext&)> finish);

    std::shared_ptr<Deferred> deferred; // set by after()

    bool succeeded() const { return error.empty(); }
    // {"error": ..., "data": ...}: both keys always, in this order.
    QByteArray envelope() const;
    // Writes the envelope now and drops `data` (a reader thread does it, so the loop only sends the bytes).
    void encode();

    QByteArray encoded;                   // set by encode()
    std::shared_ptr<SpooledBody> spooled; // set by okSpooled(): the envelope is there
};

// A success whose `data` holds a list too long to build as a tree or to hold while a slow client takes it:
// the handler writes the elements as JSON text one at a time, and they go a quarter of a MiB at a time into
// a file beside the database that the answer is sent from as the client takes it.
class SpooledList {
public:
    // `head` is the data's text before the list's "[" (R"({"list":)" for a list inside a record).
    explicit SpooledList(const Database& db, std::string_view head = {});
    SpooledList(const SpooledList&) = delete;
    SpooledList& operator=(const SpooledList&) = delete;

    // Where the next element goes, the comma before it already written: the caller appends the element's
    // text to it, in place, before the next call.
    std::string& next();
    // Closes the list, writes `tail` (the rest of the data's text) and ends the envelope.
    Reply finish(std::string_view tail = {});

private:
    std::shared_ptr<SpooledBody> m_body;
    bool m_first = true;
};

// Pieces of JSON text for a handler that writes its list itself, written as the `data` tree's dump would.
namespace json_text {
// A string value with its quotes; `utf8` is valid UTF-8 (a QString's).
void appendString(std::string& out, std::string_view utf8);
// A whole number as JSON writes it.
void appendInteger(std::string& out, qint64 value);
// An amount in hundredths as a JSON real: 1250 as 12.5, 1200 as 12.0, 5 as 0.05.
void appendHundredths(std::string& out, qint64 hundredths);
} // namespace json_text

} // namespace velbrook::service
