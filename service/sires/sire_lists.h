#pragma once

namespace velbrook::service {

class EndpointTable;

// The sires a farm can name: its catalogue ("sirelist") and its herd bulls ("bulllist").
void registerSireListEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
