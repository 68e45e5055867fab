#pragma once

namespace velbrook::service {

class EndpointTable;

// The catalogue's writes: "addeditsire", "delsire" and the photo upload "addsireimg".
void registerSireWriteEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
