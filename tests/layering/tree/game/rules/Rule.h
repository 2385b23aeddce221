/*
 * Holds a plain list of integers and needs just the standard library.
 */
#pragma once
#include <vector>

struct Rule {
    std::vector<int> values;
};
