#pragma once

#include <cstdint>
#include <initializer_list>

namespace velbrook::service {

// One right of a farm member; Owner is held only by the farm's owner.
enum class Right : std::uint8_t { hr, hw, hmw, ras, mr, mw, fr, fw, set, owner };

// The nine rights a member holds on a farm.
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

    // Each right read by its key, which the wire's objects and the stores' columns share ("hr" … "set").
    template <class Flag> static Rights fromKeys(Flag flag) {
        Rights r;
        r.hr = flag("hr");
        r.hw = flag("hw");
        r.hmw = flag("hmw");
        r.ras = flag("ras");
        r.mr = flag("mr");
        r.mw = flag("mw");
        r.fr = flag("fr");
        r.fw = flag("fw");
        r.set = flag("set");
        return r;
    }

    bool holds(Right right) const {
        switch (right) {
        case Right::hr:
            return hr;
        case Right::hw:
            return hw;
        case Right::hmw:
            return hmw;
        case Right::ras:
            return ras;
        case Right::mr:
            return mr;
        case Right::mw:
            return mw;
        case Right::fr:
            return fr;
        case Right::fw:
            return fw;
        case Right::set:
            return set;
        case Right::owner:
            return false;
        }
        return false;
    }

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

// The rights an endpoint accepts: the caller needs any one of them; an empty set is open to every member.
class RightSet {
public:
    constexpr RightSet() = default;
    static constexpr RightSet anyMember() { return {}; }
    static constexpr RightSet of(Right right) { return anyOf({right}); }
    static constexpr RightSet anyOf(std::initializer_list<Right> rights) {
        RightSet set;
        for (const Right right : rights)
            set.m_bits |= std::uint16_t(1u << unsigned(right));
        return set;
    }

    constexpr bool empty() const { return m_bits == 0; }
    constexpr bool contains(Right right) const { return m_bits & (1u << unsigned(right)); }

    // The refused key: the area key of the first right in the order of Right (so "hmw or mw" answers the
    // per-cow milk key), svcerr_right for the rights without one.
    const char* refusalKey() const;

private:
    std::uint16_t m_bits = 0;
};

// The error key of a missing right: the area's own for hw, hmw, mw and fw, svcerr_right otherwise.
const char* missingRightKey(Right right);

} // namespace velbrook::service
