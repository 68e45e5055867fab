/*
 * Holds the feed catalogue as a constant table of 31 rows and hands it out as a read-only view.
 * Rows are filled by position, so their values must follow the member order of CatalogueFeed: id,
 * Turkish name, English name, group code, then thirteen numbers from km to step. Two swapped
 * numbers still compile, and the column heading above the table is the only guide. Ids run from 1
 * to 31 in table order, and the groups stand together: kaba 1 to 10, kesif 11 to 15, protein 16 to
 * 20, fabrika 21 to 26, vitmin 27 to 31.
 */
#include "feed_catalogue.h"

namespace velbrook::service {

namespace {

// clang-format off
constexpr CatalogueFeed kFeeds[] = {
    // id  Turkish                         English                          grup       km   me   hp    ndf  ca     p      na     k     cl     s     min max   step
    {1,  "Yonca kuru otu",                "Alfalfa hay",                   "kaba",    89,  2.2, 19,   42,  1.40,  0.26,  0.12,  2.40, 0.50,  0.27, 0,  12,   0.5},
    {2,  "Mısır silajı",                  "Corn silage",                   "kaba",    35,  2.6, 8,    43,  0.25,  0.24,  0.01,  1.20, 0.30,  0.12, 0,  35,   1},
    {3,  "Buğday samanı",                 "Wheat straw",                   "kaba",    91,  1.5, 4,    77,  0.30,  0.08,  0.10,  1.30, 0.30,  0.15, 0,  5,    0.5},
    {4,  "Arpa samanı",                   "Barley straw",                  "kaba",    91,  1.6, 4.5,  72,  0.30,  0.07,  0.10,  2.10, 0.70,  0.16, 0,  5,    0.5},
    {5,  "Fiğ kuru otu",                  "Vetch hay",                     "kaba",    88,  2.1, 17,   45,  1.20,  0.30,  0.10,  2.00, 0.40,  0.20, 0,  10,   0.5},
    {6,  "Çayır kuru otu",                "Meadow hay",                    "kaba",    88,  1.9, 10,   60,  0.60,  0.25,  0.05,  1.80, 0.50,  0.18, 0,  10,   0.5},
    {7,  "Yulaf kuru otu",                "Oat hay",                       "kaba",    90,  2.0, 9,    58,  0.30,  0.20,  0.20,  2.00, 0.60,  0.20, 0,  8,    0.5},
    {8,  "Tritikale silajı",              "Triticale silage",              "kaba",    33,  2.3, 11,   55,  0.40,  0.30,  0.05,  2.50, 0.60,  0.18, 0,  20,   1},
    {9,  "Yonca silajı",                  "Alfalfa haylage",               "kaba",    45,  2.3, 20,   42,  1.40,  0.30,  0.10,  2.70, 0.50,  0.25, 0,  15,   1},
    {10, "Yaş şeker pancarı posası",      "Wet sugar beet pulp",           "kaba",    22,  2.8, 10,   46,  0.90,  0.10,  0.20,  0.60, 0.20,  0.20, 0,  15,   1},
    {11, "Arpa",                          "Barley grain",                  "kesif",   88,  3.0, 12.5, 20,  0.06,  0.39,  0.02,  0.55, 0.15,  0.15, 0,  5,    0.25},
    {12, "Mısır",                         "Corn grain",                    "kesif",   88,  3.3, 9,    10,  0.04,  0.30,  0.02,  0.40, 0.08,  0.10, 0,  6,    0.25},
    {13, "Buğday",                        "Wheat grain",                   "kesif",   89,  3.2, 14,   13,  0.05,  0.40,  0.02,  0.45, 0.08,  0.15, 0,  3,    0.25},
    {14, "Buğday kepeği",                 "Wheat bran",                    "kesif",   89,  2.6, 17,   45,  0.13,  1.20,  0.05,  1.30, 0.08,  0.22, 0,  3,    0.25},
    {15, "Melas",                         "Molasses",                      "kesif",   75,  2.8, 5,    0,   1.00,  0.10,  0.20,  4.00, 1.50,  0.50, 0,  1,    0.1},
    {16, "Soya küspesi",                  "Soybean meal",                  "protein", 89,  3.2, 49,   15,  0.40,  0.70,  0.03,  2.40, 0.08,  0.45, 0,  3,    0.25},
    {17, "Ayçiçeği küspesi",              "Sunflower meal",                "protein", 90,  2.3, 32,   40,  0.45,  1.00,  0.03,  1.40, 0.10,  0.35, 0,  3,    0.25},
    {18, "Pamuk tohumu küspesi",          "Cottonseed meal",               "protein", 90,  2.7, 44,   30,  0.20,  1.10,  0.05,  1.60, 0.05,  0.40, 0,  2.5,  0.25},
    {19, "Çiğit (bütün pamuk tohumu)",    "Whole cottonseed",              "protein", 90,  3.2, 23,   50,  0.15,  0.60,  0.02,  1.10, 0.07,  0.25, 0,  2.5,  0.25},
    {20, "Mısır DDGS",                    "Corn DDGS",                     "protein", 89,  3.1, 30,   38,  0.10,  0.80,  0.20,  1.00, 0.20,  0.60, 0,  3,    0.25},
    {21, "Süt yemi (%19 HP)",             "Dairy concentrate (19% CP)",    "fabrika", 88,  2.8, 19,   25,  1.00,  0.60,  0.40,  0.90, 0.50,  0.25, 0,  12,   0.5},
    {22, "Süt yemi (%21 HP)",             "Dairy concentrate (21% CP)",    "fabrika", 88,  2.9, 21,   24,  1.00,  0.65,  0.40,  0.95, 0.50,  0.26, 0,  12,   0.5},
    {23, "Besi yemi",                     "Beef finishing concentrate",    "fabrika", 88,  2.8, 14,   25,  0.90,  0.50,  0.30,  0.80, 0.40,  0.20, 0,  10,   0.5},
    {24, "Buzağı başlangıç yemi",         "Calf starter",                  "fabrika", 89,  3.0, 20,   18,  0.90,  0.60,  0.30,  1.00, 0.40,  0.25, 0,  3,    0.1},
    {25, "Düve yemi",                     "Heifer concentrate",            "fabrika", 88,  2.6, 16,   28,  0.90,  0.55,  0.30,  0.90, 0.40,  0.22, 0,  4,    0.25},
    {26, "Kuru dönem yemi (anyonik)",     "Dry cow concentrate (anionic)", "fabrika", 88,  2.5, 16,   28,  0.50,  0.50,  0.10,  0.80, 1.50,  0.60, 0,  4,    0.25},
    {27, "Mermer tozu (kireç taşı)",      "Limestone",                     "vitmin",  100, 0,   0,    0,   38.00, 0.02,  0.06,  0.10, 0.03,  0.04, 0,  0.2,  0.01},
    {28, "Dikalsiyum fosfat",             "Dicalcium phosphate",           "vitmin",  97,  0,   0,    0,   22.00, 19.00, 0.05,  0.10, 0,     0.80, 0,  0.15, 0.01},
    {29, "Tuz",                           "Salt",                          "vitmin",  100, 0,   0,    0,   0,     0,     39.00, 0,    60.00, 0,    0,  0.1,  0.01},
    {30, "Sodyum bikarbonat",             "Sodium bicarbonate",            "vitmin",  100, 0,   0,    0,   0,     0,     27.00, 0,    0,     0,    0,  0.25, 0.01},
    {31, "Vitamin-mineral premiksi",      "Vitamin-mineral premix",        "vitmin",  95,  0,   0,    0,   12.00, 6.00,  8.00,  1.00, 10.00, 1.00, 0,  0.2,  0.01},
};
// clang-format on

} // namespace

// The view points at static data, so it and the name pointers stay valid for the whole run and
// nobody frees them. The row with id 2 reads as km 35, me 2.6, hp 8, ndf 43 and, at its end, min
// 0, max 35, step 1. In each row min is 0 and max is a whole multiple of step, for example 2.5 as
// ten steps of 0.25; keep to this when adding a row. Names and group codes are plain character
// pointers, so compare their text and not the pointers.
std::span<const CatalogueFeed> catalogueFeeds() {
    // The span takes its length from the array, so a new row needs no count changed elsewhere. A
    // position is the id minus one only because of how the rows are ordered; nothing checks it.
    // The rows carry no stok, the fourteenth figure that FeedStore reads from its table.
    return kFeeds;
}

} // namespace velbrook::service
