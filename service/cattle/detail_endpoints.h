#pragma once

namespace velbrook::service {

class EndpointTable;

// One animal's detail pane: "cowdetails", "cowcalves", "cowsagmaldnm" and "detaydam", for the live animals
// of the caller's farm.
void registerCattleDetailEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
