#pragma once
// The go-out popup of the courtyard: a paid trip of a few seconds that ends with a find.
class ExplorationLayer {
public:
    static void show();
};
