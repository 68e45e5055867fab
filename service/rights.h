#pragma once

namespace velbrook::service {

// The nine rights of a farm member.
struct Rights {
    bool hr = false;  // read the herd
    bool hw = false;  // write the herd
    bool hmw = false; // per-cow milk entry
    bool ras = false; // rations and stock
    bool mr = false;  // read milk
    bool mw = false;  // write milk
    bool fr = false;  // read finance
    bool fw = false;  // write finance
    bool set = false; // farm settings and rules

    static Rights all() { return {true, true, true, true, true, true, true, true, true}; }

    // A write right is useless without its read right, so it is stored only together with it.
    Rights normalised() const {
        Rights r = *this;
        r.hw = hw && hr;
        r.hmw = hmw && hr;
        r.mw = mw && mr;
        r.fw = fw && fr;
        return r;
    }
};

} // namespace velbrook::service
