#pragma once

namespace velbrook::service {

class EndpointTable;

// An animal's photographs: "addcowimg" (the upload), "delcowimg" and "setfavimg".
void registerAnimalPhotoEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
