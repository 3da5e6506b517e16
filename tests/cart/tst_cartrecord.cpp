// The cart folder's own files read and written with care: the record of the
// pictures put into a cart ("cartpictures.txt") and the cart file are
// never read or written through a symbolic link, a FIFO or a device standing
// at their names; what stood there is named in the log and replaced by the
// program's own file, and nothing outside the folder changes.
#include "CartTestSupport.h"
#include "../model/DocumentTestSupport.h"
#include "ETImage.h"
#include "ETImageDiskHandling.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderSaver.h"
#include "ETProductRegistry.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <memory>

#include <sys/stat.h>

namespace {

ETOrder* cartRecordPrints()
{
    return ETOrderGroup::instance()->orderForKeyAccount(7128);
}

bool cartRecordIsFifo(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

} // namespace

class TestCartRecord : public QObject
{
    Q_OBJECT

    DocumentTestSupport::ModeControl m_modes;

private slots:
    void initTestCase() { QVERIFY(CartTest::setUpLineResources()); }

    void cleanupTestCase()
    {
        ETOrderSaver::instance()->stopKeepingCart(true);
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void hostileFilesInTheCartFolder()
    {
        const QString folder = ETImageDiskHandling::instance()->cartFolder().absolutePath();
        const QString record = folder + QStringLiteral("/cartpictures.txt");
        const QString cartFile = ETOrderSaver::lastOrderFile().absoluteFilePath();
        const QString outside = ZelkTest::makeTempDir(QStringLiteral("outside")) + QStringLiteral("/notes.txt");
        QVERIFY(ZelkTest::writeFile(outside, "a note of the user's\n"));
        // The record links to the user's file, the cart file is a FIFO.
        QVERIFY(QFile::link(outside, record));
        QCOMPARE(::mkfifo(QFile::encodeName(cartFile).constData(), 0600), 0);
        ETImage picture{QFileInfo(CartTest::writePhoto(QStringLiteral("bild.jpg")))};

        ZelkTest::MessageRecorder messages;
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QElapsedTimer timer;
        timer.start();
        // The FIFO offered as the saved cart is not read: it is kept aside,
        // and the user told.
        ETOrderSaver::instance()->restoreAll();
        QVERIFY(ETOrderSaver::instance()->isKeepingCart());
        QCOMPARE(scripted.count(), 1);
        QVERIFY(!cartRecordIsFifo(cartFile));

        // A cart change notes the picture: the link is not read and not
        // written through; the record becomes the program's own file.
        QVERIFY(cartRecordPrints()->addItem(&picture, ETProductRegistry::instance()->productById(2130), 1));
        QTRY_VERIFY(QFileInfo::exists(cartFile));
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(ZelkTest::readFile(outside), QByteArray("a note of the user's\n"));
        QVERIFY(!QFileInfo(record).isSymLink());
        QCOMPARE(ZelkTest::readFile(record), picture.absoluteFilePath().toUtf8() + '\n');
        QVERIFY2(messages.contains(QStringLiteral("ETOrderSaver: die Liste der Bilder im Warenkorb wird nicht gelesen: ")
                                   + record + QStringLiteral(" ist ein symbolischer Link")),
                 qPrintable(messages.messages().join(u'\n')));

        // A FIFO put in place of the kept cart file: the next change writes
        // the cart without waiting on it for its backup copy.
        QVERIFY(QFile::remove(cartFile));
        QCOMPARE(::mkfifo(QFile::encodeName(cartFile).constData(), 0600), 0);
        timer.restart();
        cartRecordPrints()->orderItems().first()->setAmount(2);
        QTRY_VERIFY(!cartRecordIsFifo(cartFile));
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(ZelkTest::readFile(cartFile).contains("count=\"2\""));
    }
};

ZELK_TEST_MAIN(TestCartRecord)
#include "tst_cartrecord.moc"
