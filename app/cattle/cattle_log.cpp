/*
 * Defines the category that the header declares; logging rules select it by this text.
 */
#include "cattle_log.h"

Q_LOGGING_CATEGORY(lcCattle, "velbrook.cattle")
