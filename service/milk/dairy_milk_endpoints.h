#pragma once

namespace velbrook::service {

class EndpointTable;

// Whole-dairy milk: a day's milkings with their sales, the period's records and sums, edits and deletes.
// Each sale books its income in the farm's finance.
void registerDairyMilkEndpoints(EndpointTable& endpoints);

} // namespace velbrook::service
