#pragma once

namespace velbrook::service {

class EndpointTable;

// "addcowimg" and "addsireimg": the photo uploads (multipart forms).
void registerUploadEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
