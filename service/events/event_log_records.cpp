/*
 * Writes database rows as JSON objects by appending text straight to the caller's string, without
 * building a JSON tree. The fixed parts are literals, while texts go through json_text for quoting
 * and escaping. Each function appends one complete object and no separator after it, which leaves
 * joining the rows to the caller.
 */
#include "event_log_records.h"

#include "bulk_event_store.h"
#include "envelope.h"
#include "event_log_store.h"
#include "reminder_list_store.h"

namespace velbrook::service::records {

namespace {

// Starts with a comma, so it can't write an object's first member; the row functions write "id" by
// hand for that reason. The key is not escaped and has to be a plain literal.
void appendKey(std::string& out, std::string_view key) {
    out += ",\"";
    out += key;
    out += "\":";
}

void appendNumber(std::string& out, std::string_view key, qint64 value) {
    appendKey(out, key);
    out += std::to_string(value);
}

void appendText(std::string& out, std::string_view key, std::string_view utf8) {
    appendKey(out, key);
    json_text::appendString(out, utf8);
}

} // namespace

void appendEventLogRow(std::string& out, const EventLogLine& row) {
    // A year of a large farm is over a hundred thousand rows: each key with its punctuation in one go.
    out += R"({"id":)";
    json_text::appendInteger(out, row.id);
    out += R"(,"hid":)";
    json_text::appendInteger(out, row.animal);
    out += R"(,"cat":)";
    json_text::appendString(out, row.cat);
    out += R"(,"date":)";
    json_text::appendString(out, row.date);
    out += R"(,"deger":)";
    json_text::appendInteger(out, row.deger);
    out += R"(,"info":)";
    json_text::appendString(out, row.info);
    out += R"(,"not":)";
    json_text::appendString(out, row.note);
    out += R"(,"kupe":)";
    json_text::appendString(out, row.kupe);
    out += R"(,"name":)";
    json_text::appendString(out, row.name);
    out += '}';
}

void appendEventCow(std::string& out, const BulkAnimalLine& row) {
    out += R"({"id":)";
    out += std::to_string(row.id);
    // The animal is the row itself, so both ids carry the same number: animal 7 begins
    // {"id":7,"hid":7.
    appendNumber(out, "hid", row.id);
    appendText(out, "kupe", row.kupe);
    appendNumber(out, "gender", row.gender);
    appendText(out, "name", row.name);
    appendNumber(out, "snf", row.snf);
    appendNumber(out, "gebe", row.gebe);
    appendNumber(out, "sagmal", row.sagmal);
    appendNumber(out, "kuru", row.kuru);
    appendNumber(out, "tohum", row.tohum);
    appendNumber(out, "fresh", row.fresh);
    // Only a stored 1 goes out as 0; any other value goes out as 1.
    appendNumber(out, "open", row.open == 1 ? 0 : 1);
    appendNumber(out, "besi", row.besi);
    out += '}';
}

void appendReminderListRow(std::string& out, const ReminderListLine& row, bool photoExists) {
    out += R"({"id":)";
    out += std::to_string(row.id);
    appendNumber(out, "hid", row.animal);
    appendText(out, "kupe", row.kupe);
    appendText(out, "name", row.name);
    appendNumber(out, "eid", row.eid);
    appendText(out, "ecat", row.ecat);
    appendText(out, "edate", row.edate);
    appendText(out, "title", row.title);
    appendText(out, "text", row.text);
    appendText(out, "start", row.start);
    appendText(out, "end", row.end);
    appendNumber(out, "done", row.done);
    appendNumber(out, "cusid", row.rule);
    // Without a photo name photoExists is not looked at, and this literal also closes the row.
    if (row.photo.empty()) {
        out += R"(,"image":null})";
        return;
    }
    appendKey(out, "image");
    out += R"({"img":)";
    json_text::appendString(out, row.photo);
    // The two closing braces end the image object and then the row, as in
    // "image":{"img":"a.jpg","exist":true}}.
    out += photoExists ? R"(,"exist":true}})" : R"(,"exist":false}})";
}

} // namespace velbrook::service::records
