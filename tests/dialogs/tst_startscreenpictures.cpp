// The start screen's pictures read ahead: every picture the layout names is
// read once in a background job and served until the build is done; one
// asked for before its job has read it is read at once instead.
#include "ETStartScreenAbstract.h"
#include "ETStartScreenPictures.h"
#include "StartScreenTestSupport.h"
#include "ZelkTest.h"

#include <QFileInfo>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

using StartScreenTestSupport::element;
using WidgetTestSupport::solidPicture;

namespace {

// A read-ahead hook that writes down which pictures a job reads, and holds
// the first read back until released.
class PictureReadRecorder
{
public:
    PictureReadRecorder()
        : m_state(std::make_shared<State>())
    {
        ETStartScreenPictures::setReadAheadHook([state = m_state](const QString& path) { state->record(path); });
    }
    ~PictureReadRecorder()
    {
        ETStartScreenPictures::setReadAheadHook({});
        release();
    }
    PictureReadRecorder(const PictureReadRecorder&) = delete;
    PictureReadRecorder& operator=(const PictureReadRecorder&) = delete;

    QStringList reads() const
    {
        std::scoped_lock lock(m_state->mutex);
        return m_state->reads;
    }
    bool holdsFirst() const
    {
        std::scoped_lock lock(m_state->mutex);
        return m_state->holding;
    }
    void release()
    {
        std::scoped_lock lock(m_state->mutex);
        m_state->released = true;
        m_state->changed.notify_all();
    }

private:
    struct State
    {
        mutable std::mutex mutex;
        std::condition_variable changed;
        QStringList reads;
        bool holding = false;
        bool released = false;

        void record(const QString& path)
        {
            std::unique_lock lock(mutex);
            reads << QFileInfo(path).fileName();
            if (reads.size() > 1)
                return;
            holding = true;
            changed.wait_for(lock, std::chrono::seconds(30), [this] { return released; });
            holding = false;
        }
    };
    std::shared_ptr<State> m_state;
};

} // namespace

class TestStartScreenPictures : public QObject
{
    Q_OBJECT

    QString m_resources;

    static QColor colourOf(const QString& name)
    {
        const QImage picture = ETStartScreenPictures::picture(ETStartScreenAbstract::resourceFile(name));
        return picture.isNull() ? QColor() : picture.pixelColor(0, 0);
    }

private slots:
    void initTestCase()
    {
        m_resources = WidgetTestSupport::useNewResources();
        QVERIFY(!m_resources.isEmpty());
    }

    void cleanup() { ETStartScreenPictures::clear(); }

    void namedPicturesAreReadAheadForOneBuild()
    {
        const StartScreenTestSupport::StartPictureWriter write(m_resources);
        QVERIFY(write("ahead.png", solidPicture(QSize(30, 20), Qt::red)));
        QVERIFY(write("nested.png", solidPicture(QSize(30, 20), Qt::blue)));
        QVERIFY(write("unnamed.png", solidPicture(QSize(30, 20), Qt::green)));
        ETStartScreenPictures::preload(
            element(QStringLiteral("<screen bg=\"ahead.png\" title=\"Fotobuch\"><tab topline=\"ahead.png\">"
                                   "<button img=\"nested.png\" downimg=\"gone.png\"/></tab></screen>")));
        QTRY_VERIFY(ETStartScreenPictures::isReadAhead(ETStartScreenAbstract::resourceFile(QStringLiteral("ahead.png"))));
        QTRY_VERIFY(ETStartScreenPictures::isReadAhead(ETStartScreenAbstract::resourceFile(QStringLiteral("nested.png"))));

        // Replaced on disk after the read ahead: this build still shows what
        // was read, a picture the layout does not name is read now.
        QVERIFY(write("ahead.png", solidPicture(QSize(30, 20), Qt::yellow)));
        QVERIFY(write("unnamed.png", solidPicture(QSize(30, 20), Qt::cyan)));
        QCOMPARE(colourOf(QStringLiteral("ahead.png")), QColor(Qt::red));
        QCOMPARE(colourOf(QStringLiteral("ahead.png")), QColor(Qt::red));
        QCOMPARE(colourOf(QStringLiteral("nested.png")), QColor(Qt::blue));
        QCOMPARE(colourOf(QStringLiteral("unnamed.png")), QColor(Qt::cyan));
        QVERIFY(!colourOf(QStringLiteral("gone.png")).isValid());

        // The next build reads the files again.
        ETStartScreenPictures::clear();
        QCOMPARE(colourOf(QStringLiteral("ahead.png")), QColor(Qt::yellow));
    }

    // A picture whose job has begun but not read it yet is read by the
    // asking thread at once, and served from there for the rest of the build.
    void pictureHeldBackIsReadWithoutWaiting()
    {
        const StartScreenTestSupport::StartPictureWriter write(m_resources);
        QVERIFY(write("held.png", solidPicture(QSize(30, 20), Qt::magenta)));
        const QFileInfo held = ETStartScreenAbstract::resourceFile(QStringLiteral("held.png"));
        StartScreenTestSupport::ReadAheadGate gate;
        ETStartScreenPictures::preload(element(QStringLiteral("<screen bg=\"held.png\"/>")));
        QTRY_VERIFY(gate.holds(held));
        QCOMPARE(colourOf(QStringLiteral("held.png")), QColor(Qt::magenta));
        QVERIFY(gate.holds(held));
        QVERIFY(ETStartScreenPictures::isReadAhead(held));
        QVERIFY(write("held.png", solidPicture(QSize(30, 20), Qt::darkGreen)));
        gate.release();
        QCOMPARE(colourOf(QStringLiteral("held.png")), QColor(Qt::magenta));
    }

    // The pictures are read ahead one at a time from the last the layout
    // names, while the GUI thread asks for them from the first on: what the
    // GUI thread has read itself is not read again.
    void readAheadMeetsTheAskingThreadWithoutReadingTwice()
    {
        const StartScreenTestSupport::StartPictureWriter write(m_resources);
        QVERIFY(write("first.png", solidPicture(QSize(30, 20), Qt::red)));
        QVERIFY(write("second.png", solidPicture(QSize(30, 20), Qt::green)));
        QVERIFY(write("third.png", solidPicture(QSize(30, 20), Qt::blue)));
        PictureReadRecorder recorder;
        ETStartScreenPictures::preload(element(QStringLiteral(
            "<screen bg=\"first.png\"><tab topline=\"second.png\"><button img=\"third.png\"/></tab></screen>")));
        QTRY_VERIFY(recorder.holdsFirst());
        QCOMPARE(recorder.reads(), QStringList({QStringLiteral("third.png")}));
        QCOMPARE(colourOf(QStringLiteral("first.png")), QColor(Qt::red));
        QCOMPARE(colourOf(QStringLiteral("second.png")), QColor(Qt::green));
        recorder.release();
        const QFileInfo third = ETStartScreenAbstract::resourceFile(QStringLiteral("third.png"));
        QTRY_VERIFY(ETStartScreenPictures::isReadAhead(third));
        QCOMPARE(colourOf(QStringLiteral("third.png")), QColor(Qt::blue));
        QCOMPARE(recorder.reads(), QStringList({QStringLiteral("third.png")}));
    }

    // Of the product buttons, only those of the tab the screen shows first
    // are read ahead: the others are read when their tab is chosen. The
    // pictures of the sides, the tabs and the rest are all read ahead.
    void onlyTheFirstShownTabsProductsAreReadAhead_data()
    {
        QTest::addColumn<QString>("sideA");
        QTest::addColumn<QString>("tabA2");
        QTest::addColumn<QString>("sideB");
        QTest::addColumn<QString>("sideC");
        QTest::addColumn<QString>("shown");
        const QString marked = QStringLiteral(" default=\"TRUE\"");
        const QString a = QStringLiteral(" name=\"A\"");
        const QString b = QStringLiteral(" name=\"B\"");
        const QString c = QStringLiteral(" name=\"C\"");
        // The first side's first tab, unless a side is marked; on the side
        // marked last, the position of the tab marked last on any side.
        QTest::newRow("nothing marked") << a << "" << b << c << "a1.png";
        QTest::newRow("second side marked") << a << "" << b + marked << c << "b1.png";
        QTest::newRow("tab marked on the shown side") << a << marked << b << c << "a2.png";
        QTest::newRow("tab position taken to the marked side") << a << marked << b + marked << c << "b2.png";
        QTest::newRow("last marked side wins") << a + marked << "" << b + marked << c << "b1.png";
        QTest::newRow("marked side without a title is passed over") << a << "" << " name=\"\"" + marked << c
                                                                     << "a1.png";
        QTest::newRow("position beyond the side's tabs gives its first") << a << marked << b << c + marked
                                                                          << "c1.png";
    }
    void onlyTheFirstShownTabsProductsAreReadAhead()
    {
        QFETCH(QString, sideA);
        QFETCH(QString, tabA2);
        QFETCH(QString, sideB);
        QFETCH(QString, sideC);
        QFETCH(QString, shown);
        const StartScreenTestSupport::StartPictureWriter write(m_resources);
        const QStringList files = {"first.png", "sideA.png", "topA1.png", "a1.png", "a2.png",
                                   "b1.png",    "b2.png",    "label.png", "c1.png"};
        for (const QString& file : files)
            QVERIFY(write(file, solidPicture(QSize(8, 8), Qt::red)));
        PictureReadRecorder recorder;
        recorder.release();
        ETStartScreenPictures::preload(element(
            QStringLiteral("<screen bg=\"first.png\">"
                           "<button%1 image=\"sideA.png\"><tab name=\"A1\" topline=\"topA1.png\">"
                           "<product action=\"new\" image=\"a1.png\"/></tab>"
                           "<tab name=\"A2\"%2><product action=\"new\" image=\"a2.png\"/></tab></button>"
                           "<button%3><tab name=\"B1\"><product action=\"new\" image=\"b1.png\"/></tab>"
                           "<tab name=\"B2\"><product action=\"new\" image=\"b2.png\"/><label image=\"label.png\"/>"
                           "</tab></button>"
                           "<button%4><tab name=\"C1\"><product action=\"new\" image=\"c1.png\"/></tab>"
                           "</button></screen>")
                .arg(sideA, tabA2, sideB, sideC)));
        // The first picture named is read last: then the job is done.
        QTRY_VERIFY(recorder.reads().contains(QStringLiteral("first.png")));
        QStringList reads = recorder.reads();
        reads.sort();
        QStringList expected = {"first.png", "sideA.png", "topA1.png", "label.png", shown};
        expected.sort();
        QCOMPARE(reads, expected);
    }
};

ZELK_TEST_MAIN(TestStartScreenPictures)
#include "tst_startscreenpictures.moc"
