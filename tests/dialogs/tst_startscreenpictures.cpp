// The start screen's pictures read ahead: every picture the layout names is
// read once on the thread pool and served until the build is done.
#include "ETStartScreenAbstract.h"
#include "ETStartScreenPictures.h"
#include "StartScreenTestSupport.h"
#include "ZelkTest.h"

#include <QThreadPool>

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
        QThreadPool::globalInstance()->waitForDone();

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
};

ZELK_TEST_MAIN(TestStartScreenPictures)
#include "tst_startscreenpictures.moc"
