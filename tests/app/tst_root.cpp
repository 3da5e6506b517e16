#include "ZelkTest.h"

#include "ETAppearanceConfig.h"
#include "ETAppearanceFactory.h"
#include "ETApplicationController.h"
#include "ETApplicationFactory.h"
#include "ETFactoryButtons.h"
#include "ETPlatformIndependent.h"
#include "ETProgramMode.h"
#include "ETRoot.h"
#include "ETSplashScreen.h"
#include "ETSplashScreenWindow.h"
#include "ETWizardFactoryApplication.h"

#include <QBitmap>
#include <QMainWindow>
#include <QPainter>
#include <QSplashScreen>
#include <QPaintEvent>
#include <QStackedWidget>
#include <QElapsedTimer>
#include <QThread>
#include <QTranslator>

// The areas of the paint events a widget gets, in order.
class PaintRecorder : public QObject
{
public:
    QList<QRegion> paints;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            paints.append(static_cast<QPaintEvent*>(event)->region());
        return QObject::eventFilter(watched, event);
    }
};

// A composition root that counts how often each factory is made.
class CountingRoot : public ETRoot
{
public:
    int appearance = 0;
    int buttons = 0;
    int application = 0;
    int wizard = 0;

protected:
    ETAppearanceFactory* createAppearanceFactory() override
    {
        ++appearance;
        return ETRoot::createAppearanceFactory();
    }
    ETFactoryButtonsAbstract* createButtonFactory() override
    {
        ++buttons;
        return ETRoot::createButtonFactory();
    }
    ETApplicationFactory* createApplicationFactory() override
    {
        ++application;
        return ETRoot::createApplicationFactory();
    }
    ETWizardFactoryApplication* createWizardFactory() override
    {
        ++wizard;
        return ETRoot::createWizardFactory();
    }
};

class TestRoot : public QObject
{
    Q_OBJECT

    CountingRoot m_root;
    QString m_resources;

    static int installedTranslators()
    {
        return int(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly).size());
    }

    static QString builtTranslation()
    {
        return QStringLiteral(ZELK_BINARY_DIR) + QStringLiteral("/bin/international/zelk_de.qm");
    }

    // The splash picture: red ground with a blue field in the middle, with
    // or without an alpha channel (the ground transparent).
    static QImage splashPicture(bool alpha)
    {
        QImage picture(200, 100, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        picture.fill(alpha ? QColor(Qt::transparent) : QColor(Qt::red));
        QPainter painter(&picture);
        painter.fillRect(QRect(50, 20, 100, 60), Qt::blue);
        return picture;
    }

    // Pixels of the (antialiased) green text inside the rectangle.
    static int countGreen(const QImage& image, const QRect& rect)
    {
        int found = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.green() > 128 && pixel.green() > pixel.red())
                    ++found;
            }
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        ETRoot::setInstance(&m_root);
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        // The start page needs a start-screen layout.
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/startscreen/layout.xml"),
                                    "<startscreen><button name=\"S\"><tab name=\"T\"/></button></startscreen>"));
        // Splash lines in green at known places.
        QVERIFY(ZelkTest::writeFile(
            m_resources + QStringLiteral("/appearance.xml"),
            "<appearance><splashscreen versionposx=\"55\" versionposy=\"40\" textposx=\"55\" textposy=\"70\""
            " fontfamily=\"DejaVu Sans\" fontsize=\"9\"/><colors>"
            "<config role=\"splashscreen-color-textbackground\" color=\"#00ff00\"/></colors></appearance>"));
        ETAppearanceConfig::instance()->load();
    }

    void messageBeforeShowDoesNothing()
    {
        ETSplashScreen* splash = ETSplashScreen::instance();
        splash->showMessage(QStringLiteral("Vorlagen initalisieren"));
        QVERIFY(!splash->splash());
        QVERIFY(splash->message().isEmpty());
        splash->hide();
        QVERIFY(!splash->splash());
    }

    void eachFactoryIsCreatedOnce()
    {
        ETAppearanceFactory* appearance = ETRoot::appearanceFactory();
        ETFactoryButtonsAbstract* buttons = ETRoot::buttonFactory();
        ETApplicationFactory* application = ETRoot::applicationFactory();
        ETWizardFactoryApplication* wizard = ETRoot::wizardFactory();
        QVERIFY(appearance && buttons && application && wizard);
        QCOMPARE(ETRoot::appearanceFactory(), appearance);
        QCOMPARE(ETRoot::buttonFactory(), buttons);
        QCOMPARE(ETRoot::applicationFactory(), application);
        QCOMPARE(ETRoot::wizardFactory(), wizard);
        QCOMPARE(m_root.appearance, 1);
        QCOMPARE(m_root.buttons, 1);
        QCOMPARE(m_root.application, 1);
        QCOMPARE(m_root.wizard, 1);
        QVERIFY(dynamic_cast<ETFactoryButtons*>(buttons));
        // The dialogs use the root's appearance factory, the shell's
        // factories and dialog headers its button factory.
        QCOMPARE(ETAppearanceFactory::instance(), appearance);
        QCOMPARE(ETFactoryButtonsAbstract::instance(), buttons);
    }

    void emptyTranslationFolderInstallsNothing()
    {
        QVERIFY(QDir().mkpath(m_resources + QStringLiteral("/international")));
        ETRoot::setProgramTranslationsDir(QString());
        const int before = installedTranslators();
        ETRoot::installTranslators(QStringLiteral("egal"));
        QCOMPARE(installedTranslators(), before);
        QCOMPARE(QCoreApplication::translate("ETRoot", "Lade Startkonfiguration"),
                 QStringLiteral("Lade Startkonfiguration"));
    }

    void everyTranslationFileIsInstalled()
    {
        const QString folder = m_resources + QStringLiteral("/international");
        QVERIFY(QFile::copy(builtTranslation(), folder + QStringLiteral("/zelk_de.qm")));
        // A file that does not load is installed all the same; other
        // suffixes are not translations.
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/broken_fr.qm"), "no translation"));
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/readme.txt"), "x"));
        const QString program = ZelkTest::makeTempDir(QStringLiteral("program-translations"));
        QVERIFY(QFile::copy(builtTranslation(), program + QStringLiteral("/zelk_de.qm")));
        ETRoot::setProgramTranslationsDir(program);

        const int before = installedTranslators();
        ZelkTest::MessageRecorder log;
        ETRoot::installTranslators(QStringLiteral("nl"));
        QCOMPARE(installedTranslators(), before + 3);
        QVERIFY(log.contains(QStringLiteral("broken_fr.qm")));
        ETRoot::setProgramTranslationsDir(QString());
    }

    void theBuildShipsTheProgramTranslation()
    {
        QTranslator translator;
        QVERIFY2(translator.load(builtTranslation()), qPrintable(builtTranslation()));
        QCOMPARE(translator.translate("ETSplashScreen", "Version"), QStringLiteral("Version"));
    }

    void splashWithoutAlphaGetsTheHeuristicMask()
    {
        QVERIFY(QDir().mkpath(m_resources + QStringLiteral("/splashscreen")));
        QVERIFY(splashPicture(false).save(m_resources + QStringLiteral("/splashscreen/content.png")));
        ETSplashScreen* splash = ETSplashScreen::instance();
        splash->show();
        QVERIFY(splash->splash());
        QVERIFY(splash->splash()->isVisible());
        QVERIFY(splash->splash()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(splash->splash()->windowFlags().testFlag(Qt::SplashScreen));
        const QRegion mask = splash->splash()->mask();
        QVERIFY(!mask.isEmpty());
        QVERIFY(mask.contains(QPoint(100, 50)));
        QVERIFY(mask.contains(QPoint(50, 20)));
        QVERIFY(!mask.contains(QPoint(10, 10)));
        QVERIFY(!mask.contains(QPoint(160, 50)));
        // The version line is painted on the picture in colour 19.
        const QImage shown = splash->splash()->pixmap().toImage();
        QVERIFY(countGreen(shown, QRect(55, 25, 90, 20)) > 20);
        QCOMPARE(countGreen(shown, QRect(55, 55, 90, 20)), 0);
    }

    void statusLineIsPaintedOnTheSplash()
    {
        ETSplashScreen* splash = ETSplashScreen::instance();
        splash->showMessage(QStringLiteral("Cliparts"));
        QCOMPARE(splash->message(), QStringLiteral("Cliparts"));
        // The line is drawn over the picture, which itself keeps only the
        // version line.
        const QImage shown = splash->splash()->grab().toImage();
        QVERIFY(countGreen(shown, QRect(55, 55, 90, 20)) > 20);
        QVERIFY(countGreen(shown, QRect(55, 25, 90, 20)) > 20);
        QCOMPARE(countGreen(splash->splash()->pixmap().toImage(), QRect(55, 55, 90, 20)), 0);
        // Each line replaces the one before.
        splash->showMessage(QString());
        QCOMPARE(countGreen(splash->splash()->grab().toImage(), QRect(55, 55, 90, 20)), 0);
        splash->showMessage(QStringLiteral("Lade Produkte"));
        QVERIFY(countGreen(splash->splash()->grab().toImage(), QRect(55, 55, 90, 20)) > 20);
        splash->hide();
        QVERIFY(!splash->splash()->isVisible());
    }

    void statusWithoutEventsIsPaintedAtOnce()
    {
        ETSplashScreen* splash = ETSplashScreen::instance();
        splash->show();
        // A registry reports its progress under its creation lock: nothing
        // queued may run meanwhile.
        bool delivered = false;
        QMetaObject::invokeMethod(splash->splash(), [&delivered] { delivered = true; }, Qt::QueuedConnection);
        splash->showStatus(QStringLiteral("Lade Cliparts: 40%"));
        QVERIFY(!delivered);
        QCOMPARE(splash->message(), QStringLiteral("Lade Cliparts: 40%"));
        QVERIFY(countGreen(splash->splash()->grab().toImage(), QRect(55, 55, 90, 20)) > 20);
        // The next ordinary message replaces it.
        splash->showMessage(QString());
        QCOMPARE(countGreen(splash->splash()->grab().toImage(), QRect(55, 55, 90, 20)), 0);
        splash->hide();
        QCoreApplication::processEvents();
        QVERIFY(delivered);
    }

    // Lines that follow each other faster than they can be read are not
    // each painted at once (every paint waits for the window system); a
    // line left waiting is painted with the next one, over the area of every
    // line since, or when the events are next processed.
    void splashLinesWithinAMomentArePaintedTogether()
    {
        QPixmap picture(300, 100);
        picture.fill(Qt::white);
        const QFont font(QStringLiteral("DejaVu Sans"), 9);
        const QPoint position(10, 50);
        ETSplashScreenWindow window(picture, font, Qt::green, position);
        PaintRecorder recorder;
        window.installEventFilter(&recorder);
        // The window's first frame counts as a painted line: a line that
        // comes right after it is painted with the frame, once the events
        // are processed, not by itself at once.
        QElapsedTimer sinceShown;
        sinceShown.start();
        window.show();
        const qsizetype paintsOfTheShow = recorder.paints.size();
        window.setStatusText(QStringLiteral("A"));
        if (sinceShown.elapsed() < 30)
            QCOMPARE(recorder.paints.size(), paintsOfTheShow);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect firstLineArea = QFontMetrics(font).boundingRect(QStringLiteral("A")).translated(position);
        QTRY_VERIFY(!recorder.paints.isEmpty() && recorder.paints.last().contains(firstLineArea));
        QCoreApplication::processEvents();
        QThread::msleep(60);
        recorder.paints.clear();

        const QString longLine = QStringLiteral("Übersetzungen initalisieren");
        window.setStatusText(longLine);
        // A line comes "within the moment" only if this test was not held up
        // between the two calls (a busy machine can stop it for longer than
        // the moment): what must hold then is checked only where it did.
        QElapsedTimer sinceLongLine;
        sinceLongLine.start();
        QCOMPARE(recorder.paints.size(), 1);
        window.setStatusText(QStringLiteral("B"));
        window.setStatusText(QStringLiteral("C"));
        const bool withinTheMoment = sinceLongLine.elapsed() < 30;
        if (withinTheMoment)
            QCOMPARE(recorder.paints.size(), 1);
        QCOMPARE(window.statusText(), QStringLiteral("C"));

        // Without the events processed: the next line after the moment
        // paints every line's area, so nothing of the long line is left.
        QThread::msleep(60);
        const qsizetype paintsBeforeD = recorder.paints.size();
        window.setStatusText(QStringLiteral("D"));
        QElapsedTimer sinceD;
        sinceD.start();
        QCOMPARE(recorder.paints.size(), paintsBeforeD + 1);
        const QRect longLineArea = QFontMetrics(font).boundingRect(longLine).translated(position);
        if (withinTheMoment)
            QVERIFY(recorder.paints.last().contains(longLineArea));

        window.setStatusText(QStringLiteral("E"));
        if (sinceD.elapsed() < 30)
            QCOMPARE(recorder.paints.size(), paintsBeforeD + 1);
        QTRY_COMPARE(recorder.paints.size(), paintsBeforeD + 2);
        QVERIFY(recorder.paints.last().contains(QFontMetrics(font).boundingRect(QStringLiteral("E")).translated(position)));
        window.removeEventFilter(&recorder);
    }

    void splashWithAlphaUsesItsOwnShape()
    {
        QVERIFY(splashPicture(true).save(m_resources + QStringLiteral("/splashscreen/content.png")));
        ETSplashScreen* splash = ETSplashScreen::instance();
        splash->show();
        const QRegion mask = splash->splash()->mask();
        QVERIFY(mask.contains(QPoint(100, 50)));
        QVERIFY(!mask.contains(QPoint(10, 10)));
        // The mask gives the shape: an opaque window, whose inside shows
        // the picture.
        QVERIFY(!splash->splash()->testAttribute(Qt::WA_TranslucentBackground));
        const QImage shown = splash->splash()->grab().toImage();
        QCOMPARE(shown.pixelColor(100, 50), QColor(Qt::blue));
        splash->hide();
    }

    void startBuildsTheMainWindow()
    {
        ETSplashScreen::instance()->show();
        ETRoot::start(false);
        QMainWindow* window = ETRoot::mainWindow();
        QVERIFY(window);
        QVERIFY(!window->isVisible());
        auto* stack = qobject_cast<QStackedWidget*>(window->centralWidget());
        QVERIFY(stack);
        QCOMPARE(ETApplicationController::instance()->modeStack(), stack);
        // The start page is the first page of the stack and the page of mode 0;
        // without key accounts only the DVD mode and the cart follow.
        QCOMPARE(stack->count(), 3);
        QCOMPARE(ETApplicationController::instance()->programMode(ProgramModeStartPage)->widget(), stack->widget(0));
        QCOMPARE(ETRoot::applicationFactory()->startStatus(), 0);
        QCOMPARE(ETSplashScreen::instance()->message(), QStringLiteral("Lade Startkonfiguration"));
        QCOMPARE(m_root.application, 1);
        ETRoot::showMainWindowMaximized();
        QVERIFY(window->isVisible());
        QVERIFY(window->windowState().testFlag(Qt::WindowMaximized));
        window->hide();
        ETSplashScreen::instance()->hide();
    }
};

ZELK_TEST_MAIN(TestRoot)
#include "tst_root.moc"
