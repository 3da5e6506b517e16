// The program on a screen of 1024 × 768, the main window filling it, as a
// new user meets it in the demo edition: the start page, the editor with a
// new photo book, the DVD page, the prints page and the cart, then the
// dialogs on the way (the binding, the assistant, the prints mode's choice,
// the photo viewer, maximised and not, with each section of its side panel,
// the options with every page and the program's data, the price list, and
// the tips of the day, the recent projects and the full screen's keys).
// On each the window keeps to the screen and everything a user needs can be
// reached: every control lies inside its window and is not cut off by its
// parents (but in a scrolled area), no tool bar hides a tool behind its
// "»", and no wrapped text is cut off. Every test runs with the demo's font
// and with a wider one (what a desktop without the demo's font shows). The
// screen's size is the one the program reads (ETPlatformIndependent).
// With ZELK_SCREENSHOTS set, every page and dialog is saved there.
#include "AppTestSupport.h"
#include "BestShowWindowSupport.h"
#include "ReachableSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "ETApplicationController.h"
#include "ETBestShowController.h"
#include "ETBestShowFullScreenEnterDialog.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETImageListModel.h"
#include "ETLeftSideController.h"
#include "ETOrderGroup.h"
#include "ETPlatformIndependent.h"
#include "ETPreferencesDialog.h"
#include "ETRecentFilesDialog.h"
#include "ETShowTipOfTheDayDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QListView>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace {

const QRect SmallScreenRect(0, 0, 1024, 768);

// The sides of the demo start page.
constexpr int SmallScreenBooksSide = 0;
constexpr int SmallScreenPrintsSide = 2;

// The window filling the small screen, frame included.
void smallScreenFill(QWidget* window)
{
    const QSize frame = window->frameGeometry().size() - window->size();
    window->resize(SmallScreenRect.size() - frame);
    window->move(SmallScreenRect.topLeft());
    QCoreApplication::processEvents();
}

// The dialog as it opens on the small screen: placed on it, checked and
// saved.
QStringList smallScreenCheckDialog(QDialog* dialog, const QString& place)
{
    if (!dialog->isVisible())
        dialog->show();
    (void)QTest::qWaitForWindowExposed(dialog);
    dialog->move(SmallScreenRect.topLeft());
    QCoreApplication::processEvents();
    ZelkTest::shot(dialog, QStringLiteral("small-") + place);
    return Reachable::unreachable(dialog, place, SmallScreenRect);
}

// The font family of the test running.
QString& smallScreenFamily()
{
    static QString family;
    return family;
}

// The place's name with the font's family, for the screenshots.
QString smallScreenPlace(const char* place)
{
    return QString::fromLatin1(place) + QLatin1Char('-') + smallScreenFamily().section(QLatin1Char(' '), 0, 0);
}

} // namespace

class TestSmallScreen : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_pictures;

    // The main window filling the small screen, checked and saved.
    QStringList checkWindow(const char* place)
    {
        smallScreenFill(m_window);
        QTest::qWait(50);
        const QString name = smallScreenPlace(place);
        ZelkTest::shot(m_window, QStringLiteral("small-") + name);
        return Reachable::unreachable(m_window, name, SmallScreenRect);
    }

    // Runs the trigger; a modal dialog it opens is checked, then closed.
    QStringList checkModal(const char* place, const std::function<void()>& trigger)
    {
        QStringList found;
        bool seen = false;
        // Looked for until it shows: the trigger may turn the event loop
        // before it opens the dialog.
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || seen)
                return;
            seen = true;
            watch.stop();
            found << smallScreenCheckDialog(dialog, smallScreenPlace(place));
            if (auto* options = qobject_cast<ETPreferencesDialog*>(dialog)) {
                // Every page of the options, chosen in the list by a click.
                auto* list = options->findChild<QListView*>();
                for (int row = 1; list && row < list->model()->rowCount(); ++row) {
                    const QModelIndex entry = list->model()->index(row, 0);
                    list->scrollTo(entry);
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(entry).center());
                    const QString page = smallScreenPlace(place) + QLatin1Char('-') + QString::number(row);
                    found << Reachable::unreachable(dialog, page + QLatin1Char(' ') + entry.data().toString(), SmallScreenRect);
                    ZelkTest::shot(dialog, QStringLiteral("small-") + page);
                }
            }
            dialog->reject();
        });
        watch.start();
        trigger();
        watch.stop();
        if (!seen)
            found << QString::fromLatin1(place) + QStringLiteral(": no dialog");
        return found;
    }

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("demo font") << QStringLiteral("Liberation Sans");
        QTest::newRow("wide font") << QStringLiteral("DejaVu Sans");
    }

    void initTestCase()
    {
        const QString resources = AppTest::setUpDemoResources();
        QVERIFY(!resources.isEmpty());
        QVERIFY(AppTest::useDemoAppearance(resources));
        m_pictures = AppTest::writeHolidayPhotos();
        QVERIFY(!m_pictures.isEmpty());
        ETConfigGeneral::instance()->setPicturesHome(m_pictures);
        ETPlatformIndependent::setScreenWidthsOverride({SmallScreenRect.width()});
        ETPlatformIndependent::setScreenHeightsOverride({SmallScreenRect.height()});
        m_window = AppTest::startMainWindow();
        QVERIFY(m_window);
        smallScreenFill(m_window);
    }

    void init()
    {
        // Each test starts on the start page; a book is left out of the cart.
        if (ETApplicationController::instance()->currentModeID() != ProgramModeStartPage) {
            ZelkScriptedRequester leaving;
            AppTest::scriptLeavingEditor(leaving);
            QVERIFY(ETApplicationController::instance()->raiseHomePage());
        }
        QFETCH_GLOBAL(QString, family);
        smallScreenFamily() = family;
        // The demo's size with the row's family.
        QApplication::setFont(QFont(family, QApplication::font().pointSize()));
        QCoreApplication::processEvents();
    }

    void cleanupTestCase()
    {
        ETPlatformIndependent::setScreenWidthsOverride({});
        ETPlatformIndependent::setScreenHeightsOverride({});
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void startPage()
    {
        QStringList found;
        for (int side : {SmallScreenBooksSide, SmallScreenPrintsSide}) {
            QVERIFY(AppTest::showStartTab(side, 0));
            found << checkWindow(side == SmallScreenBooksSide ? "startpage-books" : "startpage-prints");
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A new photo book: its binding and its assistant, then the editor.
    void editor()
    {
        ETConfigEditor::instance()->setEnableAssistant(true);
        QStringList found;
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([&](QDialog* dialog) {
            const bool binding = dialog->findChildren<QRadioButton*>().size() == 2;
            found << smallScreenCheckDialog(dialog, smallScreenPlace(binding ? "booktype" : "assistant"));
            // The assistant's tabs behind its help page.
            if (auto* use = ZelkTest::buttonWithText<QPushButton>(dialog, QStringLiteral("Assistent verwenden"))) {
                QTest::mouseClick(use, Qt::LeftButton);
                found << smallScreenCheckDialog(dialog, smallScreenPlace("assistant-tabs"));
            }
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                 << ZelkScriptedRequester::Answer::escapeKey();
        QVERIFY(AppTest::showStartTab(SmallScreenBooksSide, 0));
        QVERIFY(AppTest::clickShownTile(QStringLiteral("BKQ6: normal")));
        ETConfigEditor::instance()->setEnableAssistant(false);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        found << checkWindow("editor");
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void dvdPage()
    {
        QVERIFY(AppTest::showStartTab(SmallScreenPrintsSide, 1));
        QVERIFY(AppTest::clickShownTile(QStringLiteral("dvd: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeDVD);
        const QStringList found = checkWindow("dvd");
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Premium prints show the most rows; the mode's choice comes first.
    void printsPage()
    {
        QStringList found;
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([&](QDialog* dialog) {
            found << smallScreenCheckDialog(dialog, smallScreenPlace("prints-choice"));
            if (auto* classic = ZelkTest::buttonWithText<QRadioButton>(dialog, QStringLiteral("Die klassische Bildauswahl")))
                QTest::mouseClick(classic, Qt::LeftButton);
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
        QVERIFY(AppTest::showStartTab(SmallScreenPrintsSide, 0));
        QVERIFY(AppTest::clickShownTile(QStringLiteral("premiumfoto: normal")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeFoto);
        found << checkWindow("prints");
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void cart()
    {
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zum Warenkorb wechseln")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        const QStringList found = checkWindow("cart");
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The photo viewer from the prints mode's choice: maximised on the
    // small screen, then not maximised and as small as it goes, with each
    // section of its side panel open.
    void photoViewer()
    {
        ETBestShowController* viewer = ETBestShowController::instance();
        QStringList found;
        BestShowWindowAnswers answers;
        // The photo show of the prints mode's choice.
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // No window manager maximises: the screen's size as one would.
            smallScreenFill(window);
            found << Reachable::unreachable(window, smallScreenPlace("viewer"), SmallScreenRect);
            ZelkTest::shot(window, QStringLiteral("small-") + smallScreenPlace("viewer"));
            window->showNormal();
            // The information first (the section of a viewer's first
            // picture), then each section from its button; the window made as
            // small as it goes with each.
            const auto smallest = [&](const QString& section) {
                Reachable::settle();
                window->resize(1, 1);
                window->move(SmallScreenRect.topLeft());
                const QString place = smallScreenPlace("viewer-small") + QLatin1Char('-') + section;
                found << Reachable::unreachable(window, place, SmallScreenRect);
                ZelkTest::shot(window, QStringLiteral("small-") + place);
            };
            viewer->showEditMode(BESTHOW_INFO);
            smallest(QStringLiteral("Information"));
            for (const char* section : {"Effekte", "Zuschnitt", "Helligkeit", "Farbton", "Rote Augen"}) {
                QTest::mouseClick(ZelkTest::buttonWithText<QPushButton>(window, QString::fromUtf8(section)), Qt::LeftButton);
                smallest(QString::fromUtf8(section));
            }
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowExit")), Qt::LeftButton);
        };
        // The picture panel shows the folder's pictures, which the show
        // shows.
        QTRY_VERIFY(!ETLeftSideController::instance()->model()->images().isEmpty());
        QVERIFY(AppTest::showStartTab(SmallScreenPrintsSide, 0));
        QVERIFY(AppTest::clickShownTile(QStringLiteral("premiumfoto: normal")));
        QVERIFY(answers.viewerRan);
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void options()
    {
        const QStringList found = checkModal("options", [] {
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"), QStringLiteral("Einstellungen...")));
        });
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void priceList()
    {
        const QStringList found = checkModal("pricelist", [] {
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"), QStringLiteral("Preisliste...")));
        });
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The dialogs the program opens by themselves: the tips of the day at
    // the start, the list of recent projects of "Datei > Öffnen", the keys
    // of the viewer's full screen.
    void dialogsOfTheirOwn()
    {
        QStringList found;
        {
            ETShowTipOfTheDayDialog dialog;
            found << smallScreenCheckDialog(&dialog, smallScreenPlace("tips"));
        }
        {
            ETRecentFilesDialog dialog({m_pictures + QStringLiteral("/Urlaub an der Ostsee mit der ganzen Familie.qpt"),
                                        m_pictures + QStringLiteral("/Hochzeit.qpt")});
            found << smallScreenCheckDialog(&dialog, smallScreenPlace("recent"));
        }
        {
            ETBestShowFullScreenEnterDialog dialog(nullptr);
            found << smallScreenCheckDialog(&dialog, smallScreenPlace("fullscreen-help"));
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

ZELK_TEST_MAIN(TestSmallScreen)
#include "tst_smallscreen.moc"
