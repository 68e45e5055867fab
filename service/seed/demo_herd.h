#pragma once

#include <QDate>

namespace velbrook::service {

class Database;

// What a seeded herd holds besides its animals.
struct HerdSeedSpec {
    qint64 farm = 0;
    int animals = 120;    // live animals, in the demo herd's class shares
    QDate day;            // every date is relative to it
    int groups = 6;       // the demo's six groups first
    int sires = 6;        // catalogue sires
    int cowMilkDays = 60; // per-cow milk of the milking cows for these past days
    int extraFinance = 0; // finance items beyond the demo's monthly ones and the milk sales
    int yearEvents = 0;   // routine events (dewormings, checks) fill each animal's past year up to it
    bool archives = true; // disposed and deleted animals
    bool farmExtras = true; // farm rules and tasks
};

// Fills a farm with a deterministic herd: the same farm, size and day always give the same rows. Runs inside the
// caller's transaction; the state and reminders are derived for the seed day at the end.
void seedHerd(Database& db, const HerdSeedSpec& spec);

} // namespace velbrook::service
