#pragma once

namespace velbrook::service {

class EndpointTable;

// Adding animals in a batch, with the breeds and dams the batch entry offers: "addcowlist", "breedlist",
// "damlist1".
void registerNewAnimalEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
