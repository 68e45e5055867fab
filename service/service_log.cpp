/*
 * Defines the service's logging categories, which leave out debug messages unless logging rules
 * enable them.
 */
#include "service_log.h"

Q_LOGGING_CATEGORY(lcSvcHttp, "velbrook.service.http", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSvcDb, "velbrook.service.db", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSvcSeed, "velbrook.service.seed", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSvcMain, "velbrook.service", QtInfoMsg)
