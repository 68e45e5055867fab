#include "event_requests.h"

#include "json_record.h"

// An insemination's expected gestation goes with it; the event record itself never writes "deger2".
nlohmann::ordered_json AddEventRequest::toJson() const {
    nlohmann::ordered_json json = writeRecord(*this);
    if (event.cat == EventCat::TY && event.deger2 >= 1)
        json["event"]["deger2"] = event.deger2;
    return json;
}
VELBROOK_JSON_REQUEST(DelEventRequest)
