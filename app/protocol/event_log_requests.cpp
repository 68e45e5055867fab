#include "event_log_requests.h"

#include "json_record.h"

VELBROOK_JSON_REQUEST(BulkEvent)
VELBROOK_JSON_REQUEST(EventListRequest)

// "not" is a C++ keyword, so this one is written by hand.
nlohmann::ordered_json BulkEventRequest::toJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["sid"] = sid;
    j["email"] = email;
    j["cat"] = cat;
    j["edate"] = edate;
    j["einfo"] = einfo;
    j["not"] = not_;
    j["cows"] = cows;
    return j;
}
