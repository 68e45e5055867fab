/*
 * Supplies, through one macro line each, the toJson that the two sire request bodies declare.
 */
#include "sire_requests.h"

#include "json_record.h"

VELBROOK_JSON_REQUEST(SireBullBinder)
VELBROOK_JSON_REQUEST(DelSireBinder)
