#pragma once

// The registrations made once when the application object starts, before the home view is built.
namespace InitialBinding {
void dependencies();
}
