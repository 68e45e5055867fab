#pragma once

namespace velbrook::service {

class Endpoints;

// The photo uploads "addcowimg" and "addsireimg" (multipart forms).
void registerUploadHandlers(Endpoints& endpoints);

} // namespace velbrook::service
