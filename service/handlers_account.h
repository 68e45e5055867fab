#pragma once

namespace velbrook::service {

class Endpoints;

// The signed-in account and its farm's settings: "sidsettings", "updatesettings", "updateinfo",
// "changepass", "deluser", "newversion".
void registerAccountHandlers(Endpoints& endpoints);

} // namespace velbrook::service
