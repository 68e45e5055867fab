#pragma once

#include <QObject>
#include <functional>

class VelbrookUser;

// The signed-in account as AppController holds it, for the herd area's calls and rights.
namespace SignedInUser {
// The empty account while nobody is signed in (or no AppController is registered).
const VelbrookUser& get();
// The account may change the herd's records (groups, memberships).
bool mayWriteHerd();
// Calls `changed` whenever the signed-in account changes, for as long as `receiver` lives.
void watch(QObject* receiver, std::function<void()> changed);
} // namespace SignedInUser
