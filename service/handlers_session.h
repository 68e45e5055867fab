#pragma once

namespace velbrook::service {

class Endpoints;

// Signing in and out: "dlogin", "dgetuser", "dlogout".
void registerSessionHandlers(Endpoints& endpoints);

} // namespace velbrook::service
