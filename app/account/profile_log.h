#pragma once

#include <QLoggingCategory>

// The profile pages' console lines.
Q_DECLARE_LOGGING_CATEGORY(lcProfile)
