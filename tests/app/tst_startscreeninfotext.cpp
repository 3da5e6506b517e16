// The start screen's info box as the user meets it over the main window:
// pointing at a product tile whose layout names the article's heading and
// description ("<code>_HEAD", "<code>_DESC") shows the catalogue's texts of
// that article, not the keys; a tile with literal texts shows them as
// written.
#include "AppTestSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "../config/PreferenceTestSupport.h"
#include "ETApplicationController.h"
#include "ETHumanReadable.h"
#include "ETProgramModeID.h"
#include "ETPushButton.h"
#include "ETRoot.h"
#include "ETStartScreen.h"
#include "ETStartScreenInfoLabel.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMainWindow>

class TestStartScreenInfoText : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;

private slots:
    void initTestCase()
    {
        PreferenceTestSupport::put(QStringLiteral("showTipOfTheDay"), QStringLiteral("0"));
        const QString resources = AppTest::setUpDemoResources();
        QVERIFY(!resources.isEmpty());
        // Two tiles on the first tab, told apart by their themes.
        QVERIFY(AppTest::addStartScreenProduct(
            resources, "<product action=\"new\" id=\"BKQ6\" theme=\"artikel\" xpos=\"430\" ypos=\"400\" "
                       "image=\"book_a4.png\"><headline>BKQ6_HEAD</headline><description>BKQ6_DESC</description>"
                       "</product>"));
        QVERIFY(AppTest::addStartScreenProduct(
            resources, "<product action=\"new\" id=\"BKQ7\" theme=\"woertlich\" xpos=\"630\" ypos=\"400\" "
                       "image=\"book_a5.png\"><headline>Kleines Buch</headline><description>Für unterwegs."
                       "</description></product>"));
        QStringList errors;
        m_window = AppTest::startMainWindow(&errors);
        QVERIFY2(m_window, qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void pointingAtATileShowsItsTexts_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("body");
        QTest::newRow("article texts") << QStringLiteral("BKQ6: artikel")
                                       << ETHumanReadable::instance()->startScreenText(QStringLiteral("BKQ6_HEAD"))
                                       << ETHumanReadable::instance()->startScreenText(QStringLiteral("BKQ6_DESC"));
        QTest::newRow("literal texts") << QStringLiteral("BKQ7: woertlich") << QStringLiteral("Kleines Buch")
                                       << QStringLiteral("Für unterwegs.");
    }
    void pointingAtATileShowsItsTexts()
    {
        QFETCH(QString, tile);
        QFETCH(QString, heading);
        QFETCH(QString, body);
        // The catalogue of the demo edition knows the article.
        QVERIFY(!heading.endsWith(QLatin1String("_HEAD")));
        QVERIFY(!body.endsWith(QLatin1String("_DESC")));
        QVERIFY(ETApplicationController::instance()->changeTo(ProgramModeStartPage));
        auto* screen = m_window->findChild<ETStartScreen*>();
        QVERIFY(screen);
        QTRY_VERIFY(screen->isVisible());
        ETPushButton* button = AppTest::startButton(tile);
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible());

        // The pointer leaves whatever tile it rests on (a real pointer under
        // Xvfb may), so the box is free to show the next one.
        QCursor::setPos(m_window->mapToGlobal(QPoint(m_window->width() + 50, m_window->height() + 50)));
        for (ETPushButton* other : screen->startButtons()) {
            QEvent leaveOther(QEvent::Leave);
            QCoreApplication::sendEvent(other, &leaveOther);
        }
        const QPointF centre(button->width() / 2.0, button->height() / 2.0);
        QEnterEvent enter(centre, centre, button->mapToGlobal(centre));
        QCoreApplication::sendEvent(button, &enter);
        const QString shown = screen->infoLabel()->text();
        ZelkTest::shot(m_window, QStringLiteral("startscreen-info-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);

        QVERIFY2(shown.contains(QStringLiteral("<b>%1</b><br>").arg(heading)), qPrintable(shown));
        QVERIFY2(shown.contains(body), qPrintable(shown));
        QVERIFY2(!shown.contains(QLatin1String("_HEAD")) && !shown.contains(QLatin1String("_DESC")), qPrintable(shown));
    }
};

ZELK_TEST_MAIN(TestStartScreenInfoText)
#include "tst_startscreeninfotext.moc"
