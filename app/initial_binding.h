#pragma once

#include <QUrl>

// The registrations made once when the application object starts, before the home view is built.
namespace InitialBinding {
// The application controller and the farm session (both for the whole run), the dashboard model and the
// farm controllers, which are created on first use. The session talks to `serviceUrl`.
void dependencies(const QUrl& serviceUrl);
// The build's farm service.
void dependencies();
// Removes the farm controllers and registers them afresh, so the next lookup builds new ones: after a
// sign-out or a change of farm nothing of the previous farm survives in them.
void resetFarmControllers();
// Removes the controllers of the account's pages (profile, sire catalogue, reminders, herd groups, event
// log), so the next visit builds them for the account and farm then signed in.
void removeAccountControllers();
} // namespace InitialBinding
