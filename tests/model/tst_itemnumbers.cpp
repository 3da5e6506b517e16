// Item numbers and the order image pool's names, in an executable of their
// own: nothing may draw a number before the first test.
#include "ZelkTest.h"

#include "ETImageDiskHandlingPool.h"
#include "ETNullItem.h"

#include <QSet>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class NumberedItem : public ETOrderableItem
{
public:
    explicit NumberedItem(int id) : ETOrderableItem(QStringLiteral("numbered"), id) {}
    bool containsItem(int) override { return false; }
    QImage image() override { return QImage(); }
    QImage image(const QSize&) override { return QImage(); }
    bool acceptsProduct(ETProductAbstract*) override { return false; }
    bool isOrderableInKeyAccount(int) override { return false; }
    void writeOrderPosition(QDomDocument&, QDomNode&, int, ETProductAbstract*, int, ETAPMBill*) override {}
    double resolutionFactor(ETProductAbstract*) override { return 1.0; }
};

} // namespace

class TestItemNumbers : public QObject
{
    Q_OBJECT

private slots:
    // Must stay the first test: the counter starts at 0.
    void firstNumbersAreOneAndTwo()
    {
        NumberedItem first(-1);
        NumberedItem second(-1);
        QCOMPARE(first.id(), 1);
        QCOMPARE(second.id(), 2);
        NumberedItem given(5);
        QCOMPARE(given.id(), 5);
        NumberedItem third(-1);
        QCOMPARE(third.id(), 3);
        // The placeholder keeps its fixed number and draws none.
        ETNullItem placeholder;
        QCOMPARE(placeholder.id(), 1);
        QCOMPARE(ETImageDiskHandlingPool::instance()->nextNumber(), 4);
    }

    void numbersFromManyThreadsNeverRepeat()
    {
        constexpr int Threads = 8;
        constexpr int PerThread = 500;
        std::mutex mutex;
        QList<int> all;
        std::vector<std::thread> workers;
        for (int t = 0; t < Threads; ++t) {
            workers.emplace_back([&] {
                QList<int> mine;
                for (int i = 0; i < PerThread; ++i) {
                    NumberedItem item(-1);
                    mine.append(item.id());
                }
                std::scoped_lock lock(mutex);
                all += mine;
            });
        }
        for (std::thread& worker : workers)
            worker.join();
        QCOMPARE(all.size(), Threads * PerThread);
        const QSet<int> distinct(all.cbegin(), all.cend());
        QCOMPARE(distinct.size(), all.size());
    }

    void poolNames_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("numberName");
        QTest::addColumn<QString>("jpegName");
        QTest::addRow("small") << 7 << "00000007" << "00000007.jpg";
        QTest::addRow("one") << 1 << "00000001" << "00000001.jpg";
        QTest::addRow("nine digits are not cut") << 123456789 << "123456789" << "123456789.jpg";
    }

    void poolNames()
    {
        QFETCH(int, number);
        QFETCH(QString, numberName);
        QFETCH(QString, jpegName);
        ETImageDiskHandlingPool* pool = ETImageDiskHandlingPool::instance();
        QCOMPARE(pool->numberName(number), numberName);
        QCOMPARE(pool->jpegName(number), jpegName);
        QCOMPARE(pool->fileName(12, QStringLiteral("png")), QStringLiteral("12.png"));
    }

    // The new-file counter is separate from the item numbers; the first
    // call in this run counts from 0.
    void newFilesSkipExistingNames()
    {
        const QDir folder(ZelkTest::makeTempDir(QStringLiteral("pool")));
        QVERIFY(ZelkTest::writeFile(folder.filePath(QStringLiteral("1.png")), "x"));
        QVERIFY(ZelkTest::writeFile(folder.filePath(QStringLiteral("2.png")), "x"));
        ETImageDiskHandlingPool* pool = ETImageDiskHandlingPool::instance();
        const QFileInfo third = pool->newFileIn(folder, QStringLiteral("png"));
        QCOMPARE(third.fileName(), QStringLiteral("3.png"));
        QVERIFY(!third.exists());

        // The exclusive form creates the file, so a second call never
        // answers the same name.
        const QFileInfo a = pool->createNewFileIn(folder, QStringLiteral("jpg"));
        const QFileInfo b = pool->createNewFileIn(folder, QStringLiteral("jpg"));
        QVERIFY(a.exists());
        QVERIFY(b.exists());
        QVERIFY(a.absoluteFilePath() != b.absoluteFilePath());
        QCOMPARE(a.size(), 0);
        QVERIFY(!(QFile::permissions(a.absoluteFilePath()) & (QFile::WriteOther | QFile::ReadOther)));

        // A missing folder gives no file and does not loop.
        QVERIFY(pool->createNewFileIn(QDir(folder.filePath(QStringLiteral("missing"))), QStringLiteral("jpg"))
                    .filePath()
                    .isEmpty());
    }
};

ZELK_TEST_MAIN(TestItemNumbers)
#include "tst_itemnumbers.moc"
