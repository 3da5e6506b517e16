#include "ETTextDocumentBuilder.h"

#include "ETThreadSanitizer.h"

#include <QTextDocument>

#include <atomic>
#include <utility>

namespace {
std::atomic<int> g_textDocumentBuilderCount{0};
} // namespace

class ETTextDocumentBuilder::Ticket
{
public:
    enum class State { Queued, Building, Built, Taken };

    Ticket(Maker maker, QThread* target) : make(std::move(maker)), thread(target) {}
    ~Ticket() { delete document; }

    const Maker make;
    QThread* const thread;
    std::mutex mutex;                // guards state and document
    std::condition_variable done;
    State state = State::Queued;
    QTextDocument* document = nullptr;
};

ETTextDocumentBuilder::ETTextDocumentBuilder() = default;

ETTextDocumentBuilder::~ETTextDocumentBuilder()
{
    {
        std::scoped_lock lock(myMutex);
        myStopping = true;
        // Texts still waiting make their documents themselves.
        myQueue.clear();
    }
    myWake.notify_all();
    // Joined at once: the build under way is short, and a document being
    // deleted must not run the event loop (waitWithEvents polls in steps of
    // 10 ms, as long as a whole open).
    ETThreadSanitizer::wait(this);
}

std::shared_ptr<ETTextDocumentBuilder::Ticket> ETTextDocumentBuilder::add(Maker maker, QThread* target)
{
    auto ticket = std::make_shared<Ticket>(std::move(maker), target);
    bool start = false;
    {
        std::scoped_lock lock(myMutex);
        if (myStopping)
            return ticket;
        myQueue.push_back(ticket);
        myOpen = true;
        start = !std::exchange(myRunning, true);
    }
    if (start) {
        // A worker that has just found the queue empty may not have ended yet.
        ETThreadSanitizer::wait(this);
        QThread::start();
    } else {
        myWake.notify_one();
    }
    return ticket;
}

void ETTextDocumentBuilder::close()
{
    {
        std::scoped_lock lock(myMutex);
        myOpen = false;
    }
    myWake.notify_all();
}

void ETTextDocumentBuilder::run()
{
    for (;;) {
        std::shared_ptr<Ticket> ticket;
        {
            std::unique_lock lock(myMutex);
            myWake.wait(lock, [this] { return myStopping || !myOpen || !myQueue.empty(); });
            if (myStopping || myQueue.empty()) {
                myRunning = false;
                return;
            }
            ticket = std::move(myQueue.front());
            myQueue.pop_front();
        }
        {
            std::scoped_lock lock(ticket->mutex);
            if (ticket->state != Ticket::State::Queued)
                continue;
            ticket->state = Ticket::State::Building;
        }
        QTextDocument* document = ticket->make();
        if (document && ticket->thread)
            document->moveToThread(ticket->thread);
        ++g_textDocumentBuilderCount;
        {
            std::scoped_lock lock(ticket->mutex);
            ticket->document = document;
            ticket->state = Ticket::State::Built;
        }
        ticket->done.notify_all();
    }
}

QTextDocument* ETTextDocumentBuilder::take(const std::shared_ptr<Ticket>& ticket)
{
    if (!ticket)
        return nullptr;
    std::unique_lock lock(ticket->mutex);
    if (ticket->state == Ticket::State::Queued) {
        ticket->state = Ticket::State::Taken;
        lock.unlock();
        return ticket->make();
    }
    ticket->done.wait(lock, [&ticket] { return ticket->state != Ticket::State::Building; });
    ticket->state = Ticket::State::Taken;
    return std::exchange(ticket->document, nullptr);
}

void ETTextDocumentBuilder::drop(const std::shared_ptr<Ticket>& ticket)
{
    if (!ticket)
        return;
    QTextDocument* document = nullptr;
    {
        std::unique_lock lock(ticket->mutex);
        ticket->done.wait(lock, [&ticket] { return ticket->state != Ticket::State::Building; });
        ticket->state = Ticket::State::Taken;
        document = std::exchange(ticket->document, nullptr);
    }
    delete document;
}

int ETTextDocumentBuilder::builtOnWorker()
{
    return g_textDocumentBuilderCount.load();
}
