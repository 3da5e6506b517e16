#pragma once

// One loyalty programme the lab accepts for the edition: the programme type
// (one bit: 1 PAYBACK, 2 webmiles, 4 Miles & More) and the lab's partner id.
struct ETLoyaltyPartner
{
    int type = 0;
    int id = 0;
};
