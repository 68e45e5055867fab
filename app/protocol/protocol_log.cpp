/*
 * Defines the lcProtocol logging category, which filter rules address as velbrook.protocol.
 */
#include "protocol_log.h"

Q_LOGGING_CATEGORY(lcProtocol, "velbrook.protocol")
