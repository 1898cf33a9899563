#pragma once
// One row of the memory-card level table.

struct LevelData {
    int rows = 0;
    int cols = 0;
    int drain = 0;    // energy lost per second
    int preview = 0;  // seconds the cards show face up at the start; 0 for none
    int fifth = 0;    // carried from the table, used nowhere
};
