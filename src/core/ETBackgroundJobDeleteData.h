#pragma once

// Base of data that is freed on a worker thread by an ETBackgroundJobDelete
// (large structures whose destruction would stall the user interface).
class ETBackgroundJobDeleteData
{
public:
    virtual ~ETBackgroundJobDeleteData();
};
