#pragma once
// The level rewards won and not yet paid. A level is owed in the level-up's own commit and settled in the
// payment's, so a game killed between the level-up and its reward popup pays that reward at the next start.
namespace levelRewardDebt {

// Both only change the store: the enclosing step or the next flush commits them.
void owe(int level);
void settle(int level);
// Pays every owed level's coins and diamonds as they stand in the level table, undoubled; at start.
void payAtStart();

}  // namespace levelRewardDebt
