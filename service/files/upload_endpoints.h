#pragma once

namespace velbrook::service {

class EndpointTable;

// "addsireimg": a sire's photo upload (a multipart form); an animal's is with the cattle endpoints.
void registerUploadEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
