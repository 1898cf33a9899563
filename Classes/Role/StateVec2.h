#pragma once
// A need change of a behaviour state: `amount` applied once every `period` seconds.

struct StateVec2 {
    int amount = 0;
    int period = 0;

    StateVec2() = default;
    StateVec2(int amount_, int period_) : amount(amount_), period(period_) {}
    ~StateVec2() {}

    bool operator==(const StateVec2& o) const { return amount == o.amount && period == o.period; }
    bool operator!=(const StateVec2& o) const { return !(*this == o); }
};
