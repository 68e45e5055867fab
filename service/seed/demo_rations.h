#pragma once

#include <QtGlobal>

namespace velbrook::service {

class Database;

// The saved rations of a seeded farm: the demo farm's four, one per animal group, or the second farm's
// two (milking cows and heifers).
enum class RationSet { Demo, Second };

// Stores the set's rations with their feed lines and nutrient totals and the stock of the feeds they use,
// and puts every live animal of a ration's group on it. Runs inside the seed's transaction, after the
// farm's state was derived.
void seedRations(Database& db, qint64 farm, RationSet set);

} // namespace velbrook::service
