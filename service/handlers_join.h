#pragma once

namespace velbrook::service {

class Endpoints;

// Joining another farm with its owner's e-mail and an entry code: "syncjointo".
void registerJoinHandlers(Endpoints& endpoints);

} // namespace velbrook::service
