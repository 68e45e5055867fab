/*
 * Supplies the JSON reading and writing that the summary records declare, one macro line per
 * record.
 */
#include "summary_records.h"

#include "json_record.h"

VELBROOK_JSON_RECORD(Numbers)
VELBROOK_JSON_RECORD(Durums)
VELBROOK_JSON_RECORD(NotifSum)
VELBROOK_JSON_RECORD(FinSum)
VELBROOK_JSON_RECORD(MilkSum)
VELBROOK_JSON_RECORD(SummaryData)
