#pragma once

#include <functional>

class QObject;

// What a drop sets off runs once the drop has been delivered, never inside
// the drop handler. While a drop is being delivered the drag still holds the
// pointer: a drag started in this program keeps its pointer grab and its own
// event loop until the handler returns, a drag from another program waits
// for the answer that the drop is done. A question opened inside the handler
// therefore takes no mouse clicks, and the clicks and drags after it get
// lost. The handler accepts the drop at once and hands its work here; the
// work runs in the event loop's next turn, after the drag has ended, and
// does what it would have done inside the handler.
class ETAfterDrop
{
public:
    // Queues the work; it is dropped when the context object is deleted
    // before it runs.
    static void run(QObject* context, std::function<void()> work);
};
