#pragma once

#include <memory>
#include <mutex>

class QPrinter;

// The one PDF printer of the process, handed to one holder at a time: a
// holder acquires it (waiting while another holds it), configures and uses
// it, and releases it with the id it was given, on the same thread.
class ETPDFPrinter
{
public:
    // Made on the GUI thread at start-up, before any other use.
    static ETPDFPrinter* instance();
    ~ETPDFPrinter();

    ETPDFPrinter(const ETPDFPrinter&) = delete;
    ETPDFPrinter& operator=(const ETPDFPrinter&) = delete;

    // A fresh printer writing PDF with the toolkit's default settings; the
    // holder's id goes into lockId. Blocks while another holder has it.
    QPrinter* acquire(int* lockId);
    // Gives the printer back; lockId must be the id acquire handed out.
    void release(int lockId);

private:
    ETPDFPrinter();

    std::mutex myMutex;
    std::unique_ptr<QPrinter> myPrinter;
    int myCurrentLockId = -1;
};
