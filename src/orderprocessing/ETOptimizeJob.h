// The preparation job of one orderable item: it writes the item's files
// into the order folder, its parts of the order declaration and its lines
// of the order description. Items hand out their job; the order processing
// runs it.
#pragma once

class ETOptimizeJob
{
public:
    virtual ~ETOptimizeJob() = default;
};
