// The start screen's pictures read ahead: every picture the layout names is
// read once in a background job and served until the build is done; one
// asked for before its job has read it is read at once instead.
#include "ETStartScreenAbstract.h"
#include "ETStartScreenPictures.h"
#include "StartScreenTestSupport.h"
#include "ZelkTest.h"

using StartScreenTestSupport::element;
using WidgetTestSupport::solidPicture;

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
};

ZELK_TEST_MAIN(TestStartScreenPictures)
#include "tst_startscreenpictures.moc"
