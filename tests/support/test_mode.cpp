// Linked into every test executable: the standard locations point at test folders, so no test reads or
// writes a user's real configuration or data.
#include <QStandardPaths>
#include <QtGlobal>

namespace {
void enableTestMode() {
    QStandardPaths::setTestModeEnabled(true);
}
} // namespace

Q_CONSTRUCTOR_FUNCTION(enableTestMode)
