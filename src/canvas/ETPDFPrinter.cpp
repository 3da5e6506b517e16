#include "ETPDFPrinter.h"

#include "ETMath.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QThread>

ETPDFPrinter* ETPDFPrinter::instance()
{
    static ETPDFPrinter printer;
    return &printer;
}

ETPDFPrinter::ETPDFPrinter()
{
    Q_ASSERT_X(qApp && qApp->thread() == QThread::currentThread(), "ETPDFPrinter",
               "qApp && qApp->thread() == QThread::currentThread()");
    ETMath::initRandomGenerator();
}

ETPDFPrinter::~ETPDFPrinter() = default;

QPrinter* ETPDFPrinter::acquire(int* lockId)
{
    // Held from here until release, on the holder's thread.
    myMutex.lock();
    myCurrentLockId = ETMath::random(0, 10000);
    if (lockId)
        *lockId = myCurrentLockId;
    // A PDF printer: no printer look-up, which a machine without printers cannot answer.
    myPrinter = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    myPrinter->setOutputFormat(QPrinter::PdfFormat);
    return myPrinter.get();
}

void ETPDFPrinter::release(int lockId)
{
    Q_ASSERT_X(lockId == myCurrentLockId, "ETPDFPrinter::release", "theMagicLockID == myCurrentMagicLockID");
    myPrinter.reset();
    myMutex.unlock();
}
