// The processing screen with a scripted order thread and burner doubles:
// online and CD runs, failures, the burn questions, the payment form's
// failure, a payment form without its view and a cancel while the worker
// waits.
#include "WizardTestScreen.h"
#include "WizardTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETCDBurner.h"
#include "ETImageDiskHandlingPool.h"
#include "ETMailOrderCDStore.h"
#include "ETNetworkingError.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderSpace.h"
#include "ETOrderWizard.h"
#include "ETPaymentView.h"
#include "ETProcessOrderThread.h"
#include "ETProcessOrderWidgetFormBasedPayment.h"
#include "ETWizardScreenProcessOrder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

namespace {

// An order thread whose body is a script; its results are set by the test.
class ProcessScreenTestThread : public ETProcessOrderThread
{
public:
    // The three getters hand the screen plain fields that m_setUp fills inside the thread factory,
    // before the thread is returned and can start. The scripts leave these fields alone while they
    // run, so no lock is needed.
    QStringList brokenFiles() const override { return broken; }
    QStringList unwrittenFiles() const override { return unwritten; }
    QList<ETOrder*> finishedOrders() const override { return finished; }

    // Runs on the worker thread and receives the thread itself, so that a script can set errors,
    // emit the thread's signals and poll isCancelled(). It may be empty, and then run() only
    // reports the result.
    std::function<void(ProcessScreenTestThread*)> script;
    // The tests use 1 for a run that succeeded and 0 for one that failed.
    int resultValue = 1;
    QStringList broken;
    QStringList unwritten;
    // Borrowed pointers to orders on the test's stack, which must therefore be declared before the
    // wizard that works with them.
    QList<ETOrder*> finished;

protected:
    // Replaces the whole body of the order thread, so nothing is prepared or sent. What the screen
    // sees of a run is what the script did plus the fields above.
    void run() override
    {
        if (script)
            script(this);
        // The result is set last, after the script has returned, so a script that waits for an
        // answer or a cancel also holds back the end of the run.
        setResult(resultValue);
    }
};

// An order that counts how often its lines were removed.
class ProcessScreenTestOrder : public ETOrder
{
public:
    // The number 4100 is also the name of the subfolder in which the CD scripts put this order's
    // picture.
    ProcessScreenTestOrder()
        : ETOrder(4100)
    {
    }
    // Only counts and does not call the base class, so a test can tell one removal from none or
    // from a repeated one.
    void removeAll() override { ++removed; }
    int removed = 0;
};

// A burner double: an image-only one writes a sparse file of the size at
// its target; a disc one writes nothing and burns as told.
class ProcessScreenTestBurner : public ETCDBurner
{
public:
    // The burner adds itself to the registry here, and a test then selects it by passing
    // burner.name() to setBurnParameters(). It lives on the test's stack and is declared before
    // the wizard, so it outlasts the run that uses it.
    ProcessScreenTestBurner(bool imageOnly, const QString& target)
        : m_imageOnly(imageOnly)
    {
        // Only the image variant has a fixed target. The disc variant ignores the target path it
        // was given.
        if (imageOnly)
            setTargetPath(target);
        registerBurner(this);
    }
    QString name() const override { return QStringLiteral("processscreen-test"); }
    QString externalName() const override { return QStringLiteral("Test burner"); }
    QString libraryName() const override { return QStringLiteral("None"); }
    int maxWriteSpeed() const override { return 4; }
    int currentWriteSpeed() const override { return 4; }
    bool setWriteSpeed(int) override { return true; }
    bool isBurnProofSupported() const override { return false; }
    bool isBurnProofEnabled() const override { return false; }
    bool setBurnProofEnabled(bool) override { return false; }
    int bufferSizeInKB() const override { return 0; }
    bool isTestWriteSupported() const override { return false; }
    bool writesImageOnly() const override { return m_imageOnly; }
    // The disc variant reports success without touching the target, so its outcome depends on
    // finishBurn() alone. The image variant fails if the target cannot be opened or brought to the
    // wanted size.
    bool burn(const QString&, const QString& target) override
    {
        if (!m_imageOnly)
            return true;
        QFile image(target);
        // resize() gives the file its length without writing that much data, which keeps an image
        // of 800000000 bytes quick to make.
        return image.open(QIODevice::WriteOnly) && image.resize(imageSize);
    }
    bool finishBurn(const QString&, int) override
    {
        // Counted before the outcome is decided, so a failed burn counts as well: the row "burn
        // failed" expects one call, not zero.
        ++finishCalls;
        // The failure text is set only for a failing burn. It may be empty, as in the disc test,
        // where failureWords is never filled.
        if (!finishOk)
            setFailureText(failureWords);
        return finishOk;
    }
    bool isReady() override { return true; }
    bool isFinished() override { return true; }
    // An image-only burner does not offer BurnImage, in line with writesImageOnly(); a disc burner
    // offers both steps.
    uint actions() const override { return m_imageOnly ? MakeImage : MakeImage | BurnImage; }

    // Large enough to bring up the question "Zu viele Daten", which the image test expects.
    qint64 imageSize = 800000000;
    bool finishOk = true;
    QString failureWords;
    // Atomic, so that the count stays valid even when the burner is called from another thread
    // than the one that checks it.
    std::atomic<int> finishCalls{0};

private:
    bool m_imageOnly;
};

// A payment view that counts the addresses it was asked to load.
class ProcessScreenTestView : public ETPaymentView
{
public:
    // The counter belongs to the test and is only borrowed, so it has to outlive the view.
    ProcessScreenTestView(QWidget* parent, int* loads)
        : ETPaymentView(parent)
        , m_loads(loads)
    {
    }
    void load(const QUrl& url) override
    {
        // Counts first and then passes the address on to the base class, so a repeated load of the
        // same address counts again.
        ++*m_loads;
        ETPaymentView::load(url);
    }

private:
    int* m_loads;
};

// Returns the titles in the order in which the messages appeared. Comparing the whole list
// therefore checks the order and also that no further message came up.
QStringList processScreenTestTitles(const ZelkScriptedRequester& scripted)
{
    QStringList titles;
    for (const ZelkScriptedRequester::Request& request : scripted.requests())
        titles << request.title;
    return titles;
}

// A missing folder gives false, so a run that deleted the order folder itself does not pass as one
// that emptied it. Hidden files and subfolders count as content too.
bool processScreenTestFolderEmpty(const QString& path)
{
    return QDir(path).exists()
        && QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
}

} // namespace

// Each test describes its run in m_setUp, queues the answers to the expected messages, and then
// shows the wizard. show() returns only when the run is over, so the checks can follow directly;
// anything that must happen during the run has to be scripted or put on a timer beforehand.
class TestWizardScreenProcessOrder : public QObject
{
    Q_OBJECT

private:
    QString m_orderFolder;
    // The thread the factory made last, or null if none was made since init(). Borrowed, for
    // looking at its state; the test does not delete it.
    ProcessScreenTestThread* m_thread = nullptr;
    // Called by the factory for each new thread, after the default script is in place. It must be
    // set before the wizard or the screen is created.
    std::function<void(ProcessScreenTestThread*)> m_setUp;

    // The processing screen followed by a plain screen "after".
    struct Wizard
    {
        // Declared before the two pointers because the constructor hands its address to both
        // screens.
        ETOrderWizard wizard;
        ETWizardScreenProcessOrder* screen = nullptr;
        WizardTest::Screen* after = nullptr;
        Wizard()
        {
            // The order of the addScreen() calls is the order of the pages: a successful run has
            // to lead from the processing screen to "after".
            screen = new ETWizardScreenProcessOrder(&wizard);
            wizard.addScreen(screen);
            after = new WizardTest::Screen(&wizard, QStringLiteral("after"));
            wizard.addScreen(after);
        }
        // Both halves are needed. A QDialog's result is Rejected (0) from the start, so the result
        // alone would also be true for a wizard that is still open.
        bool rejected() const { return !wizard.isVisible() && wizard.result() == QDialog::Rejected; }
    };

    // Makes a file of the given length in the order folder. A failing QVERIFY marks the test as
    // failed but leaves only this helper, so the calling test goes on.
    void writeOrderFile(const QString& name, qint64 size)
    {
        QFile file(m_orderFolder + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(size));
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so every row
    // starts with a fresh order folder, no set-up and no thread.
    void init()
    {
        m_orderFolder = ZelkTest::makeTempDir(QStringLiteral("order"));
        // Points the shared pool at the temporary folder, so that files the tests write to
        // m_orderFolder lie where the screen works and cleans up.
        ETImageDiskHandlingPool::instance()->setDirectory(QDir(m_orderFolder));
        m_setUp = nullptr;
        m_thread = nullptr;
        // The factory is static and thus shared by all screens. It reads m_setUp when a thread is
        // made, not now, which lets a test assign m_setUp after init() has run.
        ETWizardScreenProcessOrder::setThreadFactory([this] {
            auto* thread = new ProcessScreenTestThread;
            // The default run leaves an order.txt behind, so a check for an empty folder
            // afterwards proves that something was really removed.
            thread->script = [this](ProcessScreenTestThread*) {
                QFile file(m_orderFolder + QStringLiteral("/order.txt"));
                if (file.open(QIODevice::WriteOnly))
                    file.write("[ORDER]\n");
            };
            // Runs after the default script is assigned, so a test may replace the script or
            // change only the results and keep the file-writing default.
            if (m_setUp)
                m_setUp(thread);
            m_thread = thread;
            return thread;
        });
        // The defaults are an online order (0) and a payment method that shows no browser hint
        // (3). Tests for a CD set the input source to 1 before they create the wizard.
        ETOrderGroup::instance()->setInputSource(0);
        ETOrderGroup::instance()->setPayMethod(3);
    }

    void cleanup()
    {
        // The factory's lambda captures this object and the singletons outlive each test, so they
        // are reset here. Qt Test also calls cleanup() after a failed test.
        ETWizardScreenProcessOrder::setThreadFactory({});
        ETPaymentView::setFactory({});
        ETImageDiskHandlingPool::instance()->resetDirectory();
        ETOrderGroup::instance()->setInputSource(0);
    }

    void onlineSuccessAdvancesOnceWithTheOrderFolderEmpty()
    {
        ZelkScriptedRequester scripted;
        // Lies in the folder before the run starts; the later check needs it gone together with
        // the order.txt that the default script writes.
        writeOrderFile(QStringLiteral("left-over.jpg"), 10);
        Wizard w;
        w.wizard.show();
        QCOMPARE(w.wizard.currentScreen(), w.after);
        QVERIFY(processScreenTestFolderEmpty(m_orderFolder));
        QVERIFY(scripted.requests().isEmpty());

        // Back on the page: nothing runs a second time, nothing advances.
        writeOrderFile(QStringLiteral("kept.jpg"), 10);
        // Calls the page's entry point directly, as if the user had come back. It must accept the
        // page but not ask to advance again.
        QVERIFY(w.screen->atShow());
        QVERIFY(!w.screen->autoAdvance());
        // The new file is the evidence that no second run took place, since the first one emptied
        // the folder.
        QVERIFY(QFileInfo::exists(m_orderFolder + QStringLiteral("/kept.jpg")));
    }

    void unreadablePicturesAreListedAndTheWizardCloses()
    {
        ZelkScriptedRequester scripted;
        // Two answers for two messages: first the list of broken files, then the notice about the
        // partly completed order.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ProcessScreenTestOrder first;
        ProcessScreenTestOrder second;
        // A failed run (0) that still reports one finished order. The second order is not
        // reported, so it shows that the screen removes lines by the thread's list and not for
        // every order that exists.
        m_setUp = [&first](ProcessScreenTestThread* thread) {
            thread->resultValue = 0;
            thread->broken = {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")};
            thread->finished = {&first};
        };
        Wizard w;
        w.wizard.show();
        QVERIFY(w.rejected());
        // The broken files, then the order the lab took all the same.
        QCOMPARE(scripted.requests().size(), 2);
        const ZelkScriptedRequester::Request box = scripted.requests().at(0);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Bestellung teilweise abgeschlossen"));
        QCOMPARE(box.title, QStringLiteral("Vorbereitung fehlgeschlagen."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        // The file names are expected as one HTML list in the order the thread gave them.
        QVERIFY2(box.text.contains(QStringLiteral("<ul><li>a.jpg</li><li>b.jpg</li></ul>")), qPrintable(box.text));
        QVERIFY(processScreenTestFolderEmpty(m_orderFolder));
        // Only the order the lab finished is emptied.
        QCOMPARE(first.removed, 1);
        QCOMPARE(second.removed, 0);
    }

    // After a success the orders the lab took stay until the wizard ends:
    // its last page confirms them. However it ends, they go then.
    void placedOrdersStayUntilTheWizardEnds_data()
    {
        QTest::addColumn<bool>("finish");
        QTest::newRow("finished") << true;
        QTest::newRow("closed") << false;
    }
    void placedOrdersStayUntilTheWizardEnds()
    {
        QFETCH(bool, finish);
        ZelkScriptedRequester scripted;
        ProcessScreenTestOrder first;
        ProcessScreenTestOrder second;
        m_setUp = [&first](ProcessScreenTestThread* thread) { thread->finished = {&first}; };
        Wizard w;
        w.wizard.show();
        QCOMPARE(w.wizard.currentScreen(), w.after);
        // Checked while the wizard is still open on its last page; a removal at the end of the run
        // would already show as 1 here.
        QCOMPARE(first.removed, 0);
        // Both ways out must give the same result: exactly one removal for the finished order and
        // none for the other.
        if (finish)
            w.wizard.accept();
        else
            w.wizard.reject();
        QCOMPARE(first.removed, 1);
        QCOMPARE(second.removed, 0);
        QVERIFY(scripted.errors().isEmpty());
    }

    void aNetworkErrorLeftByTheRunIsShownOnce()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        // The error is set but displayNetworkingError() is not emitted, so it is the screen that
        // has to notice it once the thread has ended.
        m_setUp = [](ProcessScreenTestThread* thread) {
            thread->resultValue = 0;
            thread->setError(ETNetworkingError(2));
        };
        Wizard w;
        w.wizard.show();
        QVERIFY(w.rejected());
        QCOMPARE(scripted.requests().size(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Ein Fehler ist aufgetreten"));
        QVERIFY(processScreenTestFolderEmpty(m_orderFolder));
    }

    // The upload's connection broke (the lab went away): one message that
    // the order can be sent again, no bug report.
    void aBrokenConnectionIsOneMessageThatTheOrderCanBeSentAgain()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::returnKey();
        m_setUp = [](ProcessScreenTestThread* thread) {
            thread->resultValue = 0;
            // The code decides which message appears: 3035 gives "Verbindung unterbrochen", while
            // 2 in the test above gives the general error title.
            thread->setError(ETNetworkingError(3035));
        };
        Wizard w;
        w.wizard.show();
        QVERIFY(w.rejected());
        QCOMPARE(processScreenTestTitles(scripted), QStringList{QStringLiteral("Verbindung unterbrochen")});
        const QString text = scripted.lastRequest().text;
        QVERIFY2(text.contains(QStringLiteral("noch einmal senden")) && text.endsWith(QStringLiteral("[3035]"))
                     && !text.contains(QStringLiteral("Bugreport")),
                 qPrintable(text));
    }

    // A failed request the user declines to repeat during the run ends it
    // without a second message; a broken connection is asked about as such.
    void aDeclinedRetryIsNotShownAgain_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("title");
        QTest::newRow("connection broken") << 3035 << QStringLiteral("Verbindung unterbrochen");
        QTest::newRow("lab error") << 2 << QStringLiteral("Ein Fehler ist aufgetreten");
    }
    void aDeclinedRetryIsNotShownAgain()
    {
        QFETCH(int, code);
        QFETCH(QString, title);
        ZelkScriptedRequester scripted;
        // One answer more than needed: a wrongly repeated message would be answered too and then
        // appear as a second title in the comparison below.
        scripted << ZelkScriptedRequester::Answer::escapeKey() << ZelkScriptedRequester::Answer::escapeKey();
        std::atomic<bool> answered{false};
        // Called when a message comes up in the GUI thread. The flag is atomic because the worker
        // polls it from its own thread.
        scripted.setOnRequest([&answered](const ZelkScriptedRequester::Request&) { answered = true; });
        m_setUp = [code, &answered](ProcessScreenTestThread* thread) {
            thread->resultValue = 0;
            thread->script = [code, &answered](ProcessScreenTestThread* self) {
                // The error has to be set before the signal, because the screen reads it when it
                // handles the signal.
                self->setError(ETNetworkingError(code));
                emit self->displayNetworkingError();
                QElapsedTimer waited;
                waited.start();
                // Keeps the run alive until the message has come up; otherwise the run could end
                // first and the test would not cover a question asked during the run. The limit of
                // 30 seconds only stops a hang.
                while (!answered && waited.elapsed() < 30000)
                    QThread::msleep(10);
            };
        };
        Wizard w;
        w.wizard.show();
        QVERIFY(w.rejected());
        QCOMPARE(processScreenTestTitles(scripted), QStringList{title});
        if (code == 3035) {
            // During the run a broken connection offers a retry, unlike the closing message after
            // a run, which the tests above cover.
            QVERIFY(scripted.lastRequest().buttons.contains(QMessageBox::Retry));
            QVERIFY(!scripted.lastRequest().text.contains(QStringLiteral("Bugreport")));
        }
    }

    // A CD sent by mail whose burn failed after the lab finished the order:
    // the message says what failed, the order's files are kept for a later
    // run and its lines stay. Once a CD is written, the lines go with the
    // wizard.
    void aFailedBurnKeepsTheFinishedOrderForTheCD_data()
    {
        QTest::addColumn<bool>("finishOk");
        QTest::newRow("burn failed") << false;
        QTest::newRow("burnt") << true;
    }
    void aFailedBurnKeepsTheFinishedOrderForTheCD()
    {
        QFETCH(bool, finishOk);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        // A disc burner whose burn() succeeds, so finishOk alone separates the two rows.
        ProcessScreenTestBurner burner(false, QString());
        burner.finishOk = finishOk;
        burner.failureWords = QStringLiteral("Cannot access '/dev/sr0' as SG_IO CDROM drive");
        ETOrderGroup::instance()->setInputSource(1);
        ProcessScreenTestOrder order;
        m_setUp = [this, &order](ProcessScreenTestThread* thread) {
            thread->finished = {&order};
            thread->script = [this](ProcessScreenTestThread*) {
                // The folder is named after the order's number, 4100, as the store looks for the
                // files of one order. This runs on the worker thread, and a failing QVERIFY leaves
                // only the script.
                QVERIFY(QDir(m_orderFolder).mkpath(QStringLiteral("4100")));
                QFile picture(m_orderFolder + QStringLiteral("/4100/I.jpg"));
                if (picture.open(QIODevice::WriteOnly))
                    picture.write("picture");
            };
        };
        Wizard w;
        w.wizard.setCDOrder(true);
        w.wizard.setBurnParameters(burner.name(), 4);
        w.wizard.show();
        ETMailOrderCDStore* store = ETMailOrderCDStore::instance();
        // Only the last title is compared. With a good burn nothing follows the request for a
        // disc; with a failed one the failure message does.
        QCOMPARE(processScreenTestTitles(scripted).last(),
                 finishOk ? QStringLiteral("CD einlegen") : QStringLiteral("CD Brennen fehlgeschlagen"));
        if (finishOk) {
            QCOMPARE(w.wizard.currentScreen(), w.after);
            // Written: no longer kept for a CD; the lines go when the
            // wizard's last page was shown.
            QVERIFY(!store->labOrder(&order));
            QCOMPARE(order.removed, 0);
            w.wizard.accept();
            QCOMPARE(order.removed, 1);
        } else {
            QVERIFY(w.rejected());
            const QString text = scripted.lastRequest().text;
            // The burner's own words have to reach the user, and the text must not call the disc
            // unusable.
            QVERIFY2(text.contains(QStringLiteral("Cannot access '/dev/sr0'")) && !text.contains(QStringLiteral("unbrauchbar")),
                     qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("nicht noch einmal an den Server")), qPrintable(text));
            QCOMPARE(order.removed, 0);
            QVERIFY(store->labOrder(&order));
            // Restoring into the subfolder "back" proves that the store kept the picture's content
            // and not just a note about the order.
            QVERIFY(store->restore(&order, QDir(m_orderFolder), QStringLiteral("back")));
            QCOMPARE(ZelkTest::readFile(m_orderFolder + QStringLiteral("/back/I.jpg")), QByteArray("picture"));
        }
        // Checked only for the good burn, because in the other row the restore has just put files
        // into the order folder.
        QVERIFY(processScreenTestFolderEmpty(m_orderFolder) || !finishOk);
        // The store is a singleton and the order lives on this stack, so the entry must go before
        // the order does.
        store->forget(&order);
    }

    // A cancel after the lab finished an order of a CD sent by mail is a
    // real cancel (no CD is made), but the order is not lost: it is kept
    // for a later run, which will not send it again, and the user is told.
    void aCancelAfterTheLabFinishedACdOrderKeepsIt()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETOrderGroup::instance()->setInputSource(1);
        ProcessScreenTestOrder order;
        m_setUp = [this, &order](ProcessScreenTestThread* thread) {
            thread->finished = {&order};
            thread->script = [this](ProcessScreenTestThread* self) {
                QVERIFY(QDir(m_orderFolder).mkpath(QStringLiteral("4100")));
                QFile picture(m_orderFolder + QStringLiteral("/4100/I.jpg"));
                if (picture.open(QIODevice::WriteOnly))
                    picture.write("picture");
                // The CD folder is being laid out when the user cancels.
                while (!self->isCancelled())
                    QThread::msleep(20);
            };
        };
        Wizard w;
        w.wizard.setCDOrder(false);
        // The click is scheduled before show(), which does not return until the run is over. The
        // timer fires because events are still handled during the run.
        QTimer::singleShot(300, w.wizard.cancelButton(), &QPushButton::click);
        w.wizard.show();
        QVERIFY(w.rejected());
        QCOMPARE(processScreenTestTitles(scripted), QStringList{QStringLiteral("Bestellung abgebrochen")});
        QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("nicht noch einmal an den Server")),
                 qPrintable(scripted.lastRequest().text));
        ETMailOrderCDStore* store = ETMailOrderCDStore::instance();
        QCOMPARE(order.removed, 0);
        QVERIFY(store->labOrder(&order));
        store->forget(&order);
    }

    // A disk too small for the order (here a CD, whose image takes at
    // least the pad file): the space needed is named before anything is
    // prepared or sent, and the wizard closes.
    void tooLittleSpaceIsToldBeforeTheRun()
    {
        ETOrderGroup::instance()->setInputSource(1);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        bool ran = false;
        m_setUp = [&ran](ProcessScreenTestThread* thread) {
            // Replaces the default script, so the flag turns true if the worker is started at all.
            thread->script = [&ran](ProcessScreenTestThread*) { ran = true; };
        };
        // Reports 1000 bytes free for every path, whatever the real disk holds.
        ETOrderSpace::setFreeSpaceProvider([](const QString&) { return qint64(1000); });
        Wizard w;
        w.wizard.show();
        // The provider is static, so it is reset right after the run and before the first check,
        // which would leave the function if it failed.
        ETOrderSpace::setFreeSpaceProvider({});
        QVERIFY(w.rejected());
        QVERIFY(!ran);
        QCOMPARE(processScreenTestTitles(scripted), QStringList{QStringLiteral("Zu wenig Speicherplatz")});
        const QString text = scripted.lastRequest().text;
        // The message must name the folder, the free space and the space needed. cdImageBytes(0)
        // is the requirement for a CD without any order data, the smallest case.
        QVERIFY2(text.contains(QDir::toNativeSeparators(m_orderFolder)) && text.contains(ETOrderSpace::sizeText(1000))
                     && text.contains(ETOrderSpace::sizeText(ETOrderSpace::cdImageBytes(0))),
                 qPrintable(text));
    }

    // Files the order folder did not take are a write failure, not
    // unreadable pictures.
    void unwrittenFilesAreAWriteFailure()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        m_setUp = [this](ProcessScreenTestThread* thread) {
            thread->resultValue = 0;
            // Only the unwritten list is filled and the broken one stays empty, which is what
            // separates this message from the one about unreadable pictures.
            thread->unwritten = {m_orderFolder + QStringLiteral("/I.jpg")};
        };
        Wizard w;
        w.wizard.show();
        QVERIFY(w.rejected());
        QCOMPARE(processScreenTestTitles(scripted), QStringList{QStringLiteral("Schreibfehler")});
        QVERIFY(scripted.lastRequest().text.contains(QDir::toNativeSeparators(m_orderFolder)));
    }

    void anImageOnlyBurnerLeavesTheImagePathWithoutAskingForADisc()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        const QString target = ZelkTest::makeTempDir(QStringLiteral("image")) + QStringLiteral("/order.iso");
        ProcessScreenTestBurner burner(true, target);
        ETOrderGroup::instance()->setInputSource(1);
        Wizard w;
        w.wizard.setCDOrder(true);
        w.wizard.setBurnParameters(burner.name(), 4);
        w.wizard.show();
        QCOMPARE(w.wizard.currentScreen(), w.after);
        QCOMPARE(w.wizard.cdImagePath(), target);
        QCOMPARE(QFileInfo(target).size(), qint64(800000000));
        // The size question is the only message: "CD einlegen" must not appear for a burner that
        // just writes an image.
        QCOMPARE(processScreenTestTitles(scripted), QStringList{QStringLiteral("Zu viele Daten")});
        // With an image-only burner the work ends after burn(); the step that finishes a disc is
        // not called.
        QCOMPARE(burner.finishCalls.load(), 0);
        QVERIFY(processScreenTestFolderEmpty(m_orderFolder));
    }

    void aDiscBurnerAsksForABlankDisc_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<bool>("finishOk");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("advanced");
        const QString tooLarge = QStringLiteral("Zu viele Daten");
        const QString insert = QStringLiteral("CD einlegen");
        QTest::newRow("burnt") << true << true << QStringList{tooLarge, insert} << true;
        // Declining the disc closes the wizard without a failure message, so the list ends with
        // the request for the disc.
        QTest::newRow("declined") << false << true << QStringList{tooLarge, insert} << false;
        QTest::newRow("burn failed") << true << false
                                     << QStringList{tooLarge, insert, QStringLiteral("CD Brennen fehlgeschlagen")}
                                     << false;
    }
    void aDiscBurnerAsksForABlankDisc()
    {
        QFETCH(bool, insert);
        QFETCH(bool, finishOk);
        QFETCH(QStringList, titles);
        QFETCH(bool, advanced);
        ZelkScriptedRequester scripted;
        // The answers are used in order: the size question, the request for a disc, and the
        // failure message. The third is left over unless the burn fails.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                 << ZelkScriptedRequester::Answer::button(insert ? QMessageBox::Ok : QMessageBox::Cancel)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ProcessScreenTestBurner burner(false, QString());
        burner.finishOk = finishOk;
        ETOrderGroup::instance()->setInputSource(1);
        // The run leaves more than a CD holds in the order folder; the disc
        // burner writes no image file of its own.
        m_setUp = [this](ProcessScreenTestThread* thread) {
            thread->script = [this](ProcessScreenTestThread*) {
                QFile data(m_orderFolder + QStringLiteral("/data.bin"));
                if (data.open(QIODevice::WriteOnly))
                    data.resize(800000000);
            };
        };
        Wizard w;
        w.wizard.setCDOrder(true);
        w.wizard.setBurnParameters(burner.name(), 4);
        // A path left from an earlier image. After a disc was burnt it must be empty, or the
        // wizard would still point to an image this run did not make.
        w.wizard.setCDImagePath(QStringLiteral("/old.iso"));
        w.wizard.show();
        QCOMPARE(processScreenTestTitles(scripted), titles);
        QCOMPARE(w.wizard.currentScreen() == w.after, advanced);
        QCOMPARE(w.rejected(), !advanced);
        // Depends on insert and not on finishOk: the failed burn was tried once, the declined one
        // not at all.
        QCOMPARE(burner.finishCalls.load(), insert ? 1 : 0);
        if (advanced)
            QVERIFY(w.wizard.cdImagePath().isEmpty());
        // "Abbrechen" is as enabled as before the question.
        QVERIFY(w.wizard.cancelButton()->isEnabled());
        QVERIFY(processScreenTestFolderEmpty(m_orderFolder));
    }

    void thePaymentHintShowsOnlyForTheBrowserPayment_data()
    {
        QTest::addColumn<int>("payMethod");
        QTest::addColumn<bool>("shown");
        QTest::newRow("browser") << 15 << true;
        QTest::newRow("other") << 3 << false;
    }
    void thePaymentHintShowsOnlyForTheBrowserPayment()
    {
        QFETCH(int, payMethod);
        QFETCH(bool, shown);
        ETOrderGroup::instance()->setPayMethod(payMethod);
        ETOrderWizard wizard;
        ETWizardScreenProcessOrder screen(&wizard);
        // Not added to the wizard: its page stack does not take the page.
        const std::unique_ptr<QWidget> page(screen.widget());
        QVERIFY(screen.atShow());
        // Uses isHidden() because the page is not shown here: isVisible() would be false in both
        // rows, while isHidden() tells whether the hint itself was hidden.
        QCOMPARE(!screen.paymentHint()->isHidden(), shown);
    }

    void aFailedPaymentIsRetriedOrCancelsTheRun_data()
    {
        QTest::addColumn<bool>("retryAllowed");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("loads");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QStringList>("titles");
        const QStringList question{QStringLiteral("Vorgang abbrechen")};
        // The first load always counts as one. A retry loads the form again and makes it two;
        // abort leaves it at one and cancels. With retries switched off there is no question, and
        // the failure cancels at once.
        QTest::newRow("retry") << true << QMessageBox::Retry << 2 << false << question;
        QTest::newRow("abort") << true << QMessageBox::Abort << 1 << true << question;
        QTest::newRow("retry off") << false << QMessageBox::Retry << 1 << true << QStringList();
    }
    void aFailedPaymentIsRetriedOrCancelsTheRun()
    {
        QFETCH(bool, retryAllowed);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(int, loads);
        QFETCH(bool, cancelled);
        QFETCH(QStringList, titles);
        const QString resources = WizardTest::setUpFormResources();
        QVERIFY(!resources.isEmpty());
        // The defaults have to be in place before the screen is created. Empty content leaves
        // retries allowed, as the first two rows expect.
        QVERIFY(WizardTest::useDefaults(resources, retryAllowed ? QByteArray()
                                                                : QByteArray("<allowFormBasedPaymentRetry enabled=\"false\"/>")));
        // Declared before the wizard and the page, so the counter outlives the view that writes to
        // it.
        int loaded = 0;
        ETPaymentView::setFactory([&loaded](QWidget* parent) { return new ProcessScreenTestView(parent, &loaded); });
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(answer);
        ETOrderWizard wizard;
        ETWizardScreenProcessOrder screen(&wizard);
        // Not added to the wizard: its page stack does not take the page.
        const std::unique_ptr<QWidget> page(screen.widget());
        // The factory has already run at this point although atShow() was not called, so the
        // cancel flag can be read below.
        QVERIFY(m_thread);
        screen.raiseFormBasedPayment(QStringLiteral("https://lab.example/pay"), QStringLiteral("https://lab.example/ok"),
                                     QStringLiteral("https://lab.example/fail"));
        // The cast gives both sides the same type, which QCOMPARE needs. The form must be in front
        // before its failure is reported.
        QCOMPARE(screen.pages()->currentWidget(), static_cast<QWidget*>(screen.paymentWidget()));
        QCOMPARE(loaded, 1);
        // Called directly in place of the form's own report. The question is asked and answered
        // within this call, so the results can be checked at once.
        screen.formBasedPaymentFailure();
        QCOMPARE(loaded, loads);
        QCOMPARE(m_thread->isCancelled(), cancelled);
        QCOMPARE(processScreenTestTitles(scripted), titles);
    }

    // The payment view cannot be made (its plug-in is missing): the customer
    // is told why, with no retry offered, and the run that waits for the
    // payment ends cancelled instead of waiting on.
    void aPaymentFormWithoutItsViewEndsTheRunWithAMessage()
    {
        const QString resources = WizardTest::setUpFormResources();
        QVERIFY(!resources.isEmpty());
        QVERIFY(WizardTest::useDefaults(resources, QByteArray()));
        // A factory that returns null stands for the missing plug-in. Unlike an empty factory,
        // which clears the setting, it is called and yields no view.
        ETPaymentView::setFactory([](QWidget*) -> ETPaymentView* { return nullptr; });
        m_setUp = [](ProcessScreenTestThread* thread) {
            thread->script = [](ProcessScreenTestThread* self) {
                // Emitted from the worker, while the form and its message belong to the GUI
                // thread; the worker then learns the outcome only through isCancelled().
                emit self->startFormBasedPayment(QStringLiteral("https://lab.example/pay"),
                                                 QStringLiteral("https://lab.example/ok"),
                                                 QStringLiteral("https://lab.example/fail"));
                // As the real worker: it waits for the payment's end; the
                // bound only keeps a failing test from hanging.
                QElapsedTimer waited;
                waited.start();
                while (!self->isCancelled() && waited.elapsed() < 30000)
                    QThread::msleep(20);
            };
        };
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        Wizard w;
        QElapsedTimer clock;
        clock.start();
        w.wizard.show();
        // Well below the script's limit of 30 seconds, so passing means that the cancel ended the
        // wait and not the limit.
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(w.rejected());
        QCOMPARE(processScreenTestTitles(scripted), QStringList{QStringLiteral("Achtung")});
        QVERIFY(scripted.lastRequest().text.contains(QStringLiteral("Online-Bezahlung")));
        // The message must be the payment widget's own explanation, word for word.
        QCOMPARE(scripted.lastRequest().text, w.screen->paymentWidget()->viewError());
    }

    void aCancelWhileTheWorkerWaitsEndsSoonWithTheGuiAlive()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        m_setUp = [](ProcessScreenTestThread* thread) {
            thread->script = [](ProcessScreenTestThread* self) {
                // Reports a failure but keeps running, so the message alone does not end the run;
                // only the cancel does.
                emit self->failure(QStringLiteral("order.txt ist nicht beschreibbar"));
                // As the real worker: it waits for the screen until cancelled.
                while (!self->isCancelled())
                    QThread::msleep(20);
            };
        };
        Wizard w;
        int ticks = 0;
        QTimer ticker;
        // Counts timer events in the GUI thread, which arrive only while that thread handles
        // events.
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(20);
        QTimer::singleShot(300, w.wizard.cancelButton(), &QPushButton::click);
        QElapsedTimer clock;
        clock.start();
        w.wizard.show();
        // The click comes after 300 ms, which leaves the rest of the 2 seconds for the worker to
        // notice the cancel and for the screen to clean up.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        // At one tick per 20 ms, about 15 fit into the 300 ms before the click. More than 5 leaves
        // room for a slow machine and would still fail with a blocked GUI.
        QVERIFY(ticks > 5);
        QVERIFY(w.rejected());
        // The cancel itself adds no message here, as the lab finished no order in this run.
        QCOMPARE(processScreenTestTitles(scripted), QStringList{QStringLiteral("Achtung")});
        QCOMPARE(scripted.lastRequest().text, QStringLiteral("order.txt ist nicht beschreibbar"));
        QVERIFY(processScreenTestFolderEmpty(m_orderFolder));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// generates for it has to be included at the end.
ZELK_TEST_MAIN(TestWizardScreenProcessOrder)
#include "tst_wizardscreenprocessorder.moc"
