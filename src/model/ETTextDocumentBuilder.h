#pragma once

#include "ETThread.h"

#include <QThread>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QTextDocument;

// Builds the documents of texts read from a file on a worker thread while
// the rest of the file is still being read: importing their HTML is a large
// part of opening a book. A text hands in how its document is made and keeps
// the ticket; when it first needs its document it takes it, waiting for one
// being built and building one the worker has not started itself, so either
// way it gets the same document. The worker never touches a text, only what
// the text handed in, and moves each document to the text's thread before
// handing it over. A text that goes away drops its ticket (waiting for a
// build under way); the document that owns the builder deletes it before its
// pages, which stops the worker after the build under way.
class ETTextDocumentBuilder : public ETThread
{
    Q_OBJECT

public:
    // Makes a new document; runs on the worker or on the thread that takes it.
    using Maker = std::function<QTextDocument*()>;
    class Ticket;

    ETTextDocumentBuilder();
    ~ETTextDocumentBuilder() override;

    // Queues a document to be made for a text living in the given thread;
    // starts the worker when it is not running.
    std::shared_ptr<Ticket> add(Maker maker, QThread* target);
    // Nothing more is queued for now: the worker ends once the queue is empty.
    void close();

    // The ticket's document, now owned by the caller (made here when the
    // worker has not started it); null only when making it failed.
    static QTextDocument* take(const std::shared_ptr<Ticket>& ticket);
    // Gives the ticket up: a document being made is waited for, then deleted.
    static void drop(const std::shared_ptr<Ticket>& ticket);

    // How many documents the worker made since the program started (tests).
    static int builtOnWorker();

protected:
    void run() override;

private:
    std::mutex myMutex;                        // guards the four below
    std::condition_variable myWake;
    std::deque<std::shared_ptr<Ticket>> myQueue;
    bool myOpen = false;
    bool myRunning = false;
    bool myStopping = false;
};
