#pragma once

#include <QEvent>

class QObject;

// A custom event of the order transfer that knows how to reach its
// receiver: posted through the toolkit's queue (which then owns it), or,
// without a receiver, dropped with a warning naming its type.
class ETEvent : public QEvent
{
public:
    explicit ETEvent(int type);
    ~ETEvent() override;

    // Hands the event to the receiver's thread; without a receiver the
    // event deletes itself. The caller must not touch it afterwards.
    virtual void post(QObject* receiver);
};
