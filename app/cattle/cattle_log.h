#pragma once

#include <QLoggingCategory>

// The cattle registry's console lines.
Q_DECLARE_LOGGING_CATEGORY(lcCattle)
