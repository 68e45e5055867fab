#pragma once

#include <chrono>

// A write elsewhere changed the farm's figures: the dashboard reloads a second later, when the service's
// derived state has followed. The dashboard outlives the controller that asks, and is looked up only when
// the time comes, so a write whose controller has gone still gets its reload.
namespace DashboardFollow {
inline constexpr std::chrono::milliseconds kReloadDelay{1000};
void reloadLater(std::chrono::milliseconds delay = kReloadDelay);
} // namespace DashboardFollow
