/*
 * Turns fixed tables of rations and stock into stored rows for one farm. Each table entry becomes
 * a Ration, its nutrient totals are worked out from the feed catalogue, and the id returned by
 * storing it is used to put an animal group on it. Stock amounts follow once the rations are in.
 */
#include "demo_rations.h"

#include "feed_catalogue.h"
#include "ration_store.h"

#include <algorithm>
#include <map>
#include <span>
#include <vector>

namespace velbrook::service {

namespace {

// The feed number is a catalogue id; totalsOf() throws std::out_of_range for one the catalogue
// lacks.
struct Line {
    int feed;
    double mik; // kg fresh weight per animal and day
};

struct DemoRation {
    const char* name;
    const char* type;
    RationGroup group;
    double cost;
    bool anyonik;
    // Filled by position in the tables below, so the order of RationTarget's members matters;
    // nullopt leaves that target unset.
    RationTarget target;
    std::vector<Line> lines;
};

struct DemoStock {
    int feed;
    double stok;
};

const std::vector<DemoRation>& demoRations() {
    static const std::vector<DemoRation> rations{
        {"Sağmal Rasyonu", "sagmal", RationGroup::Milking, 385.50, false,
         {std::nullopt, 650, 32, 3.7, std::nullopt, std::nullopt, 120},
         {{2, 25}, {1, 4}, {22, 10}, {12, 3}, {16, 1.5}, {27, 0.1}, {29, 0.08}}},
        {"Kuru Dönem Rasyonu", "kuru", RationGroup::Dry, 210.00, true,
         {std::nullopt, 700, std::nullopt, std::nullopt, 250, std::nullopt, std::nullopt},
         {{3, 4}, {2, 12}, {26, 3}, {31, 0.1}}},
        {"Düve Rasyonu", "duve", RationGroup::Heifer, 160.00, false,
         {15, 380, std::nullopt, std::nullopt, std::nullopt, 800, std::nullopt},
         {{2, 12}, {3, 3}, {25, 3}, {29, 0.05}}},
        {"Besi Rasyonu", "besi", RationGroup::Fattening, 240.00, false,
         {14, 450, std::nullopt, std::nullopt, std::nullopt, 1300, std::nullopt},
         {{2, 15}, {23, 7}, {3, 1.5}, {12, 2}, {29, 0.05}}},
    };
    return rations;
}

const std::vector<DemoRation>& secondFarmRations() {
    static const std::vector<DemoRation> rations{
        {"Yayla Sağmal Rasyonu", "sagmal", RationGroup::Milking, 340.00, false,
         {std::nullopt, 600, 25, 3.8, std::nullopt, std::nullopt, 150},
         {{2, 22}, {6, 5}, {21, 9}, {11, 2.5}, {29, 0.08}}},
        {"Yayla Düve Rasyonu", "duve", RationGroup::Heifer, 150.00, false,
         {14, 360, std::nullopt, std::nullopt, std::nullopt, 750, std::nullopt},
         {{2, 10}, {6, 4}, {25, 2.5}}},
    };
    return rations;
}

// Stock of every feed the set uses, in kg.
constexpr DemoStock kDemoStock[] = {{1, 6500},  {2, 85000}, {3, 4200},  {12, 3800}, {16, 1200}, {22, 5400},
                                    {23, 2600}, {25, 1500}, {26, 900},  {27, 350},  {29, 180},  {31, 120}};
constexpr DemoStock kSecondStock[] = {{2, 30000}, {6, 2500}, {11, 1800}, {21, 2200}, {25, 600}, {29, 60}};

// The totals of the lines from the catalogue: dry matter in kg a day; energy per kg of dry matter;
// protein, minerals and fibre in per cent of dry matter; the roughages' share of the dry matter.
RationValues totalsOf(const std::vector<Line>& lines) {
    // Holds pointers rather than copies, so it relies on catalogueFeeds() returning storage that
    // outlives the loop.
    std::map<int, const CatalogueFeed*> feeds;
    for (const CatalogueFeed& feed : catalogueFeeds())
        feeds[feed.id] = &feed;
    double dry = 0, me = 0, hp = 0, ca = 0, p = 0, ndf = 0, rough = 0;
    for (const Line& line : lines) {
        const CatalogueFeed& feed = *feeds.at(line.feed);
        // km is a percentage of fresh weight: 10 kg at km 35 counts as 3.5 kg. Every sum below is
        // weighted by this dry weight, so 3.5 kg at me 10 and 1.5 kg at me 12 give 53 / 5 = 10.6.
        const double kg = line.mik * feed.km / 100.0;
        dry += kg;
        me += kg * feed.me;
        hp += kg * feed.hp;
        ca += kg * feed.ca;
        p += kg * feed.p;
        ndf += kg * feed.ndf;
        if (std::string_view(feed.grup) == "kaba")
            rough += kg;
    }
    // Without any dry matter the divisions below would have a zero divisor, so an empty ration
    // gets default values.
    if (dry <= 0)
        return {};
    // rough is in kg and needs the factor 100; hp, ca, p and ndf are already percentages.
    return {dry, me / dry, hp / dry, ca / dry, p / dry, ndf / dry, rough / dry * 100.0};
}

} // namespace

void seedRations(Database& db, qint64 farm, RationSet set) {
    const bool demo = set == RationSet::Demo;
    RationStore store(db);
    for (const DemoRation& demoRation : demo ? demoRations() : secondFarmRations()) {
        Ration ration;
        ration.name = QString::fromUtf8(demoRation.name);
        ration.type = QString::fromLatin1(demoRation.type);
        ration.cost = demoRation.cost;
        ration.anyonik = demoRation.anyonik;
        ration.rasfor = demoRation.target;
        for (const Line& line : demoRation.lines)
            ration.items.push_back({line.feed, line.mik});
        ration.values = totalsOf(demoRation.lines);
        // The inner add() runs first, because assignGroup() needs the new ration's id.
        store.assignGroup(farm, demoRation.group, store.add(farm, ration));
    }
    // The two arrays differ in length and so in type; the spans give both branches one common
    // type.
    for (const DemoStock& row : demo ? std::span<const DemoStock>(kDemoStock) : std::span<const DemoStock>(kSecondStock))
        store.setStock(farm, row.feed, row.stok);
}

} // namespace velbrook::service
