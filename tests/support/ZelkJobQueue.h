// Runs queued background jobs on the test's own thread, for tests that use a
// job manager without workers (ETBackgroundJobManager::setThreadCount(0)).
#pragma once

namespace ZelkJobQueue {

// The jobs queued in all four priorities.
int queuedCount();
// Does what a worker does with every queued job; answers how many ran.
int runQueuedJobs();

} // namespace ZelkJobQueue
