#pragma once

#include <set>
#include <tuple>

// One row of a product's price scale: the discount model, the first
// quantity (or order value) of a level, the last quantity of that level (-1
// when it is the highest) and whether the level's price is a package price.
// Rows order by model, first, last and package flag, the order in which the
// price list shows them.
struct ETAPMPriceRow
{
    int model = 0;
    int from = 0;
    int to = -1;
    bool package = false;

    bool operator==(const ETAPMPriceRow& other) const
    {
        return model == other.model && from == other.from && to == other.to && package == other.package;
    }
    bool operator<(const ETAPMPriceRow& other) const
    {
        return std::tie(model, from, to, package) < std::tie(other.model, other.from, other.to, other.package);
    }
};

// A set of rows, sorted; equal rows of several articles collapse.
using ETAPMPriceRows = std::set<ETAPMPriceRow>;
