#pragma once
// The record of one memory card: the two cards of a pair share the value.

struct CardData {
    int seen = 0;  // times the card was part of a turned pair
    int value = 0;
    int row = 0;
    int col = 0;
};
