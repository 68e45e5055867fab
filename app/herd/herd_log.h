#pragma once

#include <QLoggingCategory>

// The herd area's console lines.
Q_DECLARE_LOGGING_CATEGORY(lcHerd)
