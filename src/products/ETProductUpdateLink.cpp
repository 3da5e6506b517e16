#include "ETProductUpdateLink.h"

#include <utility>

ETProductUpdateLink* ETProductUpdateLink::instance()
{
    static ETProductUpdateLink* link = new ETProductUpdateLink;
    return link;
}

void ETProductUpdateLink::setRunner(Runner runner)
{
    m_runner = std::move(runner);
}

bool ETProductUpdateLink::run()
{
    // A copy: the runner may install another one while it runs.
    const Runner runner = m_runner;
    return runner ? runner() : false;
}
