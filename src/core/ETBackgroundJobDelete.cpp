/*
 * Deletes the data in run() or, if that never happened, in the destructor.
 */
#include "ETBackgroundJobDelete.h"

#include "ETBackgroundJobDeleteData.h"

ETBackgroundJobDelete::ETBackgroundJobDelete(ETBackgroundJobDeleteData* data, int priority)
    : ETBackgroundJob(priority)
    , m_data(data)
{
}

ETBackgroundJobDelete::~ETBackgroundJobDelete()
{
    delete m_data;
}

void ETBackgroundJobDelete::run()
{
    delete m_data;
    // Keeps the destructor from freeing the data twice.
    m_data = nullptr;
}
