// The start page: choosing the form of the start screen from the layout
// file, the scroll area around the freely placed screen, centring, the
// background, the boxes for a missing or malformed layout, and handing the
// page to program mode 0.
#include "ZelkTestShots.h"
#include "ETAppearanceConfig.h"
#include "ETPushButton.h"
#include "ETStartPageController.h"
#include "ETStartPageFactory.h"
#include "ETStartPageWidget.h"
#include "ETStartScreen.h"
#include "ETStartScreenController.h"
#include "ETStartScreenListed.h"
#include "ETStartScreenPictures.h"
#include "StartScreenTestSupport.h"
#include "WidgetTestSupport.h"
#include "ZelkScriptedRequester.h"

#include <QDir>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>

using StartScreenTestSupport::FakeCatalogue;
using StartScreenTestSupport::RecordingApplication;

namespace {

// The application controller's side of the hand-over: a mode stack and the
// pages given to the modes.
class PageRecordingApplication : public RecordingApplication
{
public:
    // The stack is a member, so a page added to it is deleted together with the application
    // object. A test must finish with the page before that object goes out of scope.
    QStackedWidget stack;
    QMap<int, QPair<QWidget*, ETController*>> pages;

    // In a const method the member is const too, while the caller has to add pages to it; the cast
    // gives back the writable stack.
    QStackedWidget* modeStack() const override { return const_cast<QStackedWidget*>(&stack); }
    void setModePage(ETProgramModeID id, QWidget* page, ETController* controller) override
    {
        // A second page for the same mode replaces the first, so the map shows the last hand-over
        // per mode. It stays empty when nothing was handed over, which layoutErrors() relies on.
        pages.insert(id, qMakePair(page, controller));
    }
};

// Colours equal up to rounding in a gradient.
bool near(const QColor& a, const QColor& b)
{
    // The limit is inclusive and applies to each channel on its own: 51 against 54 passes, 51
    // against 55 does not. Alpha is not compared. An invalid QColor counts as 0, 0, 0 and so never
    // comes near pure red or blue.
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
}

// Gives a widget a size and makes it lay itself out at once. Qt holds back the resize event of a
// widget that is not shown yet, so the event is sent by hand.
void resizeTo(QWidget* widget, const QSize& size)
{
    // Taken before resize(), as the event has to name the former size.
    const QSize old = widget->size();
    widget->resize(size);
    // The event carries the size asked for, not widget->size(): resize() does not go below the
    // widget's minimum size, so the two can differ for the small sizes in centring_data().
    QResizeEvent event(size, old);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// The test functions share one resources folder, one catalogue and the factory's single instance.
// A test that builds a page therefore sets up its own layout file first and asks the factory for
// startPageWidget() only after its own build.
class TestStartPage : public QObject
{
    Q_OBJECT

    QString m_resources;
    FakeCatalogue m_catalogue;

    // Replaces the layout left by an earlier test and returns false if the file cannot be opened
    // or is written only in part. The file is closed on return, so the text is on disk before a
    // page is built from it.
    bool writeLayout(const QByteArray& text)
    {
        QDir().mkpath(m_resources + QStringLiteral("/startscreen"));
        QFile file(m_resources + QStringLiteral("/startscreen/layout.xml"));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
    }
    QString layoutPath() const { return m_resources + QStringLiteral("/startscreen/layout.xml"); }

    // A layout of one product button showing the picture (60 × 40, red).
    bool writeOneRedProduct(const QString& picture)
    {
        // The picture is written first, and a failure there leaves the layout untouched. The name
        // goes into the XML as it is, so it must hold no quotes or ampersands. The size of 60 × 40
        // is what the button is later expected to have.
        return StartScreenTestSupport::writeStartPicture(m_resources, picture,
                                                         WidgetTestSupport::solidPicture(QSize(60, 40), Qt::red))
            && writeLayout("<root><button name=\"S\"><tab name=\"T\">"
                           "<product action=\"new\" id=\"BKQ6\" xpos=\"10\" ypos=\"30\" image=\""
                           + picture.toUtf8() + "\"/></tab></button></root>");
    }

private slots:
    void initTestCase()
    {
        m_resources = WidgetTestSupport::useNewResources();
        QVERIFY(!m_resources.isEmpty());
        // The layouts below name this id in their product elements, so it has to be in the
        // catalogue before the first page is built.
        m_catalogue.add(QStringLiteral("BKQ6"), QStringLiteral("Fotobuch A4"), 2);
    }

    // Qt Test runs this before each test function and again before each data row. The product
    // lists outlive a single page, so they are emptied here to keep the products of one layout out
    // of the next test.
    void init()
    {
        ETStartScreenAbstract::offeredProducts().clear();
        ETStartScreenController::instance()->clearProducts();
    }

    void normalFormInScrollArea()
    {
        QVERIFY(writeLayout("<root bgcolor=\"#102030\"><button name=\"S\"><tab name=\"T\">"
                            "<product action=\"new\" id=\"BKQ6\"/></tab></button></root>"));
        QStackedWidget stack;
        QWidget* page = ETStartPageFactory::instance()->createPage(&stack);
        auto* area = qobject_cast<QScrollArea*>(page);
        QVERIFY(area);
        // Declared after the stack and so destroyed before it: the page is gone by the time the
        // stack deletes its children, and nothing is deleted twice.
        std::unique_ptr<QWidget> owner(page);
        QCOMPARE(area->frameShape(), QFrame::NoFrame);
        QVERIFY(area->widgetResizable());
        ETStartPageWidget* widget = ETStartPageFactory::instance()->startPageWidget();
        QCOMPARE(area->widget(), widget);
        QVERIFY(qobject_cast<ETStartScreen*>(widget->content()));
        // The same 1020 × 637 is the basis of the positions expected in centring_data().
        QCOMPARE(widget->minimumSize(), QSize(1020, 637));
        // The test never sizes the stack itself; createPage() has fitted it to the usable area of
        // the primary screen.
        QCOMPARE(stack.size(), QGuiApplication::primaryScreen()->availableGeometry().size());
    }

    void centring_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("position");
        // The position is half the difference between the page size and 1020 × 637, rounded
        // towards zero: (1280 - 1020) / 2 = 130 and (900 - 637) / 2 = 131.
        QTest::newRow("larger") << QSize(1280, 900) << QPoint(130, 131);
        QTest::newRow("odd") << QSize(1025, 640) << QPoint(2, 1);
        // A page smaller than the screen gives negative positions, so the screen is cut off evenly
        // on both sides. Here 600 - 637 = -37 becomes -18; rounding down would give -19.
        QTest::newRow("smaller") << QSize(800, 600) << QPoint(-110, -18);
        // The smallest negative differences: -3 / 2 becomes -1 and -1 / 2 becomes 0, so a screen
        // one pixel too high is not moved.
        QTest::newRow("smaller, odd") << QSize(1017, 636) << QPoint(-1, 0);
    }
    void centring()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, position);
        QVERIFY(writeLayout("<root><button name=\"S\"><tab name=\"T\"/></button></root>"));
        // Built without the factory and its scroll area, so that nothing but resizeTo() decides
        // the size.
        ETStartPageWidget widget(nullptr);
        resizeTo(&widget, size);
        QCOMPARE(widget.content()->pos(), position);
    }

    void listedFormIsThePage()
    {
        QVERIFY(writeLayout("<root mode=\"list\"><button name=\"T\"><list/></button></root>"));
        QStackedWidget stack;
        QWidget* page = ETStartPageFactory::instance()->createPage(&stack);
        auto* listed = qobject_cast<ETStartScreenListed*>(page);
        QVERIFY(listed);
        // In the list form no scroll area lies around the screen: the page returned is the content
        // itself, yet the factory still keeps a start page widget that refers to it.
        QCOMPARE(ETStartPageFactory::instance()->startPageWidget()->content(), listed);
        // Adding the page makes the stack its parent and owner, so no smart pointer is used here.
        stack.addWidget(page);
        QCOMPARE(page->parentWidget(), &stack);
    }

    void layoutErrors_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readAhead");
        // The %1 stays open in the table and is filled with the real path in layoutErrors(), since
        // the resources folder is only known at run time.
        const QString notFound = QStringLiteral("Layout-XML Datei \"%1\"für die Startseite wurde nicht gefunden!");
        const QByteArray malformed =
            ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("dialogs/startscreen/malformed.xml")));
        // A layout that cannot be read ahead is left to the build, which
        // tells the user once.
        for (const bool readAhead : {false, true}) {
            const char* suffix = readAhead ? " read ahead" : "";
            QTest::addRow("missing%s", suffix)
                << QByteArray() << false << QStringLiteral("Fehler") << notFound << readAhead;
            // The expected text ends after the line number because the parser's own message
            // follows it; layoutErrors() therefore compares only the beginning.
            QTest::addRow("malformed%s", suffix) << malformed << true << QStringLiteral("Fehler in Zeile 5")
                                                 << QStringLiteral("%1, Zeile 5: ") << readAhead;
        }
    }
    void layoutErrors()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, readAhead);
        // An earlier test or row may have left a layout behind, and the rows for a missing file
        // need the folder without one.
        QFile::remove(layoutPath());
        if (exists)
            QVERIFY(writeLayout(content));
        // In place before the layout is read ahead, so a box raised at that stage would be counted
        // as well. The single request expected below covers reading ahead and building together.
        ZelkScriptedRequester scripted;
        if (readAhead)
            ETStartPageWidget::readLayoutAhead();
        // The answer has to be queued before the build, which raises the box and needs a reply to
        // go on.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        PageRecordingApplication application;
        // 255 reports the failed build; a successful one returns 0, as the later tests check.
        QCOMPARE(ETStartPageFactory::instance()->buildStartPage(), 255);
        QCOMPARE(scripted.requests().size(), 1);
        QCOMPARE(scripted.lastRequest().icon, QMessageBox::Warning);
        QCOMPARE(scripted.lastRequest().title, title);
        QVERIFY2(scripted.lastRequest().text.startsWith(text.arg(layoutPath())), qPrintable(scripted.lastRequest().text));
        // A failed build leaves nothing half done: no page in the stack, no mode given a page, and
        // no start page widget kept by the factory.
        QCOMPARE(application.stack.count(), 0);
        QVERIFY(application.pages.isEmpty());
        QVERIFY(!ETStartPageFactory::instance()->startPageWidget());
    }

    void errorTexts_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("with line") << 7 << QStringLiteral("Fehler in Zeile 7") << QStringLiteral("/r/l.xml, Zeile 7: kaputt");
        QTest::newRow("without line")
            << 0 << QStringLiteral("Fehler")
            << QStringLiteral("Layout-XML Datei \"/r/l.xml\"für die Startseite wurde nicht gefunden!");
    }
    void errorTexts()
    {
        QFETCH(int, line);
        QFETCH(QString, title);
        QFETCH(QString, text);
        const QPair<QString, QString> texts =
            ETStartPageWidget::layoutErrorTexts(QStringLiteral("/r/l.xml"), line, QStringLiteral("kaputt"));
        QCOMPARE(texts.first, title);
        QCOMPARE(texts.second, text);
    }

    void background_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QColor>("topLeft");
        QTest::addColumn<QColor>("bottomRight");
        // Colours 16 and 17 of the appearance settings are the two ends of the gradient when the
        // layout names no colour.
        const QColor start = ETAppearanceConfig::instance()->color(16);
        const QColor end = ETAppearanceConfig::instance()->color(17);
        QTest::newRow("default gradient") << QString() << start << end;
        QTest::newRow("plain") << QStringLiteral("bgcolor=\"#336699\"") << QColor(0x33, 0x66, 0x99)
                               << QColor(0x33, 0x66, 0x99);
        // The order is the reverse of what the attribute names suggest: bgcolor2 is at the top
        // left and bgcolor at the bottom right.
        QTest::newRow("two colours") << QStringLiteral("bgcolor=\"#ff0000\" bgcolor2=\"#0000ff\"") << QColor(Qt::blue)
                                     << QColor(Qt::red);
        // A colour is given as well, to show that the picture takes precedence over it.
        QTest::newRow("picture") << QStringLiteral("bgpic=\"back.png\" bgcolor=\"#ff0000\"") << QColor(Qt::green)
                                 << QColor(Qt::yellow);
    }
    void background()
    {
        QFETCH(QString, attributes);
        QFETCH(QColor, topLeft);
        QFETCH(QColor, bottomRight);
        // A 2 x 1 picture: green left, yellow right, stretched to the page.
        QImage back(2, 1, QImage::Format_ARGB32);
        back.setPixelColor(0, 0, Qt::green);
        back.setPixelColor(1, 0, Qt::yellow);
        QVERIFY(StartScreenTestSupport::writeStartPicture(m_resources, QStringLiteral("back.png"), back));
        QVERIFY(writeLayout(QStringLiteral("<root noside=\"x\" %1><button><tab/></button></root>").arg(attributes).toUtf8()));
        QStackedWidget stack;
        std::unique_ptr<QWidget> page(ETStartPageFactory::instance()->createPage(&stack));
        ETStartPageWidget* widget = ETStartPageFactory::instance()->startPageWidget();
        resizeTo(widget, QSize(1200, 800));
        const bool picture = attributes.contains(QLatin1String("bgpic"));
        QCOMPARE(widget->background().isNull(), !picture);
        // The screen's own background; the scroll area's too, unless a picture.
        auto* screen = static_cast<ETStartScreen*>(widget->content());
        // A fixed size puts the last corner of the gradient at exactly (999, 999), whatever size
        // the page has.
        screen->setFixedSize(1000, 1000);
        // The picture belongs to the page widget and the gradient to the screen inside it, so a
        // different widget is grabbed in each case.
        const QImage shown = picture ? WidgetTestSupport::grabbed(widget) : WidgetTestSupport::grabbed(screen);
        if (!ZelkTest::screenshotFolder().isEmpty())
            shown.save(ZelkTest::screenshotFolder() + QStringLiteral("/startpage-background.png"));
        // The picture is stretched over the whole page.
        if (picture)
            QCOMPARE(widget->background().size(), shown.size());
        const QPoint last = picture ? QPoint(shown.width() - 1, shown.height() - 1) : QPoint(999, 999);
        QVERIFY2(near(shown.pixelColor(0, 0), topLeft), qPrintable(shown.pixelColor(0, 0).name()));
        QVERIFY2(near(shown.pixelColor(last), bottomRight), qPrintable(shown.pixelColor(last).name()));
        if (!picture) {
            // The page gets the same 1000 × 1000 as the screen before the brushes are compared, so
            // that a gradient laid out by size can match.
            page->resize(1000, 1000);
            QCOMPARE(page->palette().brush(QPalette::Window), screen->palette().brush(QPalette::Window));
        }
    }

    // The pictures are read in background jobs, yet the GUI thread never
    // waits for one: with the background picture's read held back, the page
    // is built, shown and painted with that picture within the first turns
    // of the event loop.
    void showsWhileAPictureReadIsHeldBack()
    {
        QImage back(2, 1, QImage::Format_ARGB32);
        back.setPixelColor(0, 0, Qt::green);
        back.setPixelColor(1, 0, Qt::yellow);
        QVERIFY(StartScreenTestSupport::writeStartPicture(m_resources, QStringLiteral("back.png"), back));
        QVERIFY(writeLayout("<root noside=\"x\" bgpic=\"back.png\"><button name=\"S\"><tab name=\"T\">"
                            "<product action=\"new\" id=\"BKQ6\"/></tab></button></root>"));
        const QFileInfo backFile = ETStartScreenAbstract::resourceFile(QStringLiteral("back.png"));
        // The gate must exist before preload() starts the job; otherwise the read could be over
        // before anything holds it back.
        StartScreenTestSupport::ReadAheadGate gate;
        // The start of the program reads the same layout ahead: its job for
        // the background has begun and is held back.
        QFile layout(layoutPath());
        QVERIFY(layout.open(QIODevice::ReadOnly));
        QDomDocument document;
        QVERIFY(document.setContent(&layout));
        ETStartScreenPictures::preload(document.documentElement());
        // The job starts in the background at a moment the test cannot know, so this polls until
        // the read has reached the gate.
        QTRY_VERIFY(gate.holds(backFile));

        PageRecordingApplication application;
        bool built = false;
        // The build runs from the event loop, as a zero timer fired by the first processEvents()
        // below. With the stack as context, the call is dropped if the stack is destroyed first.
        QTimer::singleShot(0, &application.stack, [&] {
            built = ETStartPageFactory::instance()->buildStartPage() == 0;
            application.stack.resize(1200, 800);
            application.stack.show();
        });
        // A fixed number of turns instead of a wait with a timeout: a page that appeared only
        // after some delay would fail here.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        QVERIFY(built);
        QVERIFY(application.stack.isVisible());
        ETStartPageWidget* widget = ETStartPageFactory::instance()->startPageWidget();
        QVERIFY(widget && widget->isVisible());
        // Grabbing paints the widget now. Green at the top left shows that the picture is there
        // although the background job has not delivered it.
        const QImage shown = WidgetTestSupport::grabbed(widget);
        QVERIFY2(near(shown.pixelColor(0, 0), Qt::green), qPrintable(shown.pixelColor(0, 0).name()));
        // The held-back read is still held: nothing waited for it.
        QVERIFY(gate.holds(backFile));
    }

    // A product button reads its picture only when it is first shown, after
    // the page is built: it gets the picture read ahead, not a second read
    // of the file; the pictures read ahead are dropped after the first paint.
    void productPictureShownIsTheOneReadAhead()
    {
        QVERIFY(writeOneRedProduct(QStringLiteral("prod.png")));
        const QFileInfo product = ETStartScreenAbstract::resourceFile(QStringLiteral("prod.png"));
        PageRecordingApplication application;
        QCOMPARE(ETStartPageFactory::instance()->buildStartPage(), 0);
        // The file may be overwritten only after the red picture has been read; any earlier and
        // the job could pick up the blue one.
        QTRY_VERIFY(ETStartScreenPictures::isReadAhead(product));
        // Changed on disk once read ahead: the button still shows what was read.
        QVERIFY(StartScreenTestSupport::writeStartPicture(m_resources, QStringLiteral("prod.png"),
                                                          WidgetTestSupport::solidPicture(QSize(60, 40), Qt::blue)));
        application.stack.resize(1200, 800);
        application.stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&application.stack));
        auto* screen = qobject_cast<ETStartScreen*>(ETStartPageFactory::instance()->startPageWidget()->content());
        QVERIFY(screen);
        QCOMPARE(screen->startButtons().size(), 1);
        ETPushButton* button = screen->startButtons().first();
        QTRY_VERIFY(button->isVisible());
        QCOMPARE(button->size(), QSize(60, 40));
        const QImage shown = WidgetTestSupport::grabbed(button);
        // (30, 20) is the middle of the 60 × 40 button, away from anything drawn along its edges.
        // Blue here would mean that the file had been read a second time.
        QVERIFY2(near(shown.pixelColor(30, 20), Qt::red), qPrintable(shown.pixelColor(30, 20).name()));
        // Painted: the pictures read ahead are let go.
        QTRY_VERIFY(!ETStartScreenPictures::isReadAhead(product));
    }

    // The program reads the layout and its pictures ahead while its splash
    // screen shows: the page built next takes both over instead of reading
    // the files again; the build after it reads them afresh.
    void layoutReadAheadServesTheNextBuild()
    {
        QVERIFY(writeOneRedProduct(QStringLiteral("ahead.png")));
        const QFileInfo product = ETStartScreenAbstract::resourceFile(QStringLiteral("ahead.png"));
        ETStartPageWidget::readLayoutAhead();
        QTRY_VERIFY(ETStartScreenPictures::isReadAhead(product));
        // Changed on disk once read ahead: the page built next shows what was
        // read ahead.
        QVERIFY(StartScreenTestSupport::writeStartPicture(m_resources, QStringLiteral("ahead.png"),
                                                          WidgetTestSupport::solidPicture(QSize(60, 40), Qt::blue)));
        // Shows the page and returns the colour in the middle of its only button. QVERIFY cannot
        // be used in a lambda that returns a value, so a failed step returns an invalid colour,
        // which the near() checks of the callers reject.
        const auto shownColour = [](PageRecordingApplication& application) {
            application.stack.resize(1200, 800);
            application.stack.show();
            if (!QTest::qWaitForWindowExposed(&application.stack))
                return QColor();
            auto* screen = qobject_cast<ETStartScreen*>(ETStartPageFactory::instance()->startPageWidget()->content());
            if (!screen || screen->startButtons().size() != 1)
                return QColor();
            ETPushButton* button = screen->startButtons().first();
            if (!QTest::qWaitFor([button] { return button->isVisible(); }))
                return QColor();
            return WidgetTestSupport::grabbed(button).pixelColor(30, 20);
        };
        {
            // The block ends the life of this application, and of the page in its stack, before
            // the second one is built.
            PageRecordingApplication application;
            QCOMPARE(ETStartPageFactory::instance()->buildStartPage(), 0);
            const QColor shown = shownColour(application);
            QVERIFY2(near(shown, Qt::red), qPrintable(shown.name()));
        }
        {
            PageRecordingApplication application;
            QCOMPARE(ETStartPageFactory::instance()->buildStartPage(), 0);
            const QColor shown = shownColour(application);
            // Blue is what the file now holds, so the layout and picture read ahead served one
            // build only and were not kept for this one.
            QVERIFY2(near(shown, Qt::blue), qPrintable(shown.name()));
        }
    }

    // Built into the application's mode stack and given to mode 0 with the
    // start page controller.
    void buildStartPageHandsOver()
    {
        QVERIFY(writeLayout("<root><button name=\"S\"><tab name=\"T\"/></button></root>"));
        PageRecordingApplication application;
        QCOMPARE(ETStartPageFactory::instance()->buildStartPage(), 0);
        QCOMPARE(application.stack.count(), 1);
        QVERIFY(application.pages.contains(ProgramModeStartPage));
        // The mode receives the same widget that sits in the stack, not a second page or the
        // widget inside the scroll area.
        QCOMPARE(application.pages.value(ProgramModeStartPage).first, application.stack.widget(0));
        QVERIFY(qobject_cast<ETStartPageController*>(application.pages.value(ProgramModeStartPage).second));
        QCOMPARE(application.pages.value(ProgramModeStartPage).second, ETStartPageFactory::instance()->controller());
    }
};

ZELK_TEST_MAIN(TestStartPage)
#include "tst_startpage.moc"
