#pragma once
// Told after every change of the owned foods; true when food was added.
class FoodInfoDelegate {
public:
    virtual void onUserFoodNumChanged(bool added) = 0;
};
