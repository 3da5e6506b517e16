// The editor's side panels and product boxes as a user meets them in the
// program's main window on a copy of the demo resources: new products
// started from the start page, the layout tab of a book and of a calendar,
// a month layout put on a calendar page and its settings dialog opened by a
// double click, the font size chosen there as the grid gets it, the binding
// box, a new empty frame that shows its placeholder and takes a dropped
// photo, the quality light, a new book's window title and the question when
// it is left with changes, and the program update without a network. Screenshots of the main window are kept when
// ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETActionRegistry.h"
#include "ETApplicationConfig.h"
#include "ETPlatformIndependent.h"
#include "ETApplicationController.h"
#include "ETController.h"
#include "ETDecorationRegistry.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETEnumRegistryTypes.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsBackground.h"
#include "ETGraphicsItemCalendarium.h"
#include "ETGraphicsItemImage.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETMainWindow.h"
#include "ETMacroEditContent.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunCalendariumSchemaDialog.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunEditorAccess.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunSurroundingFactory.h"
#include "ETProductType.h"
#include "ETProgramUpdateDialog.h"
#include "ETPushButton.h"
#include "ETQualityLight.h"
#include "ETRequesterController.h"
#include "ETRoot.h"
#include "ETStartScreen.h"
#include "ETStartScreenAction.h"
#include "ETSurroundingMaker.h"
#include "ETTemplate.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"
#include "ETTemplateRegistry.h"
#include "ETThemeFactory.h"
#include "ETThemeLookup.h"
#include "ZelkTestWidgets.h"
#include "zelk.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTcpServer>
#include <QTimer>
#include <QUrl>

namespace {

// The editor's widget role of the binding box ("Einband").
constexpr ETRole editorPanelsBindingRole = 9;

ETPhotoFunController* editorPanelsEditor()
{
    return ETPhotoFunController::instance();
}

QAction* editorPanelsAction(int type)
{
    return ETActionRegistry::instance()->getAction(type);
}

// "zur nächsten Seite wechseln", once it is offered: from the first spread
// (a cover) to the first inner one.
bool editorPanelsToFirstInnerSpread()
{
    QAction* next = editorPanelsAction(33);
    if (!next || !QTest::qWaitFor([next] { return next->isEnabled(); }))
        return false;
    next->trigger();
    return QTest::qWaitFor([] {
        const ETPhotoFunPageList pages = editorPanelsEditor()->visiblePages();
        return !pages.isEmpty() && pages.first()->isNormalPage();
    });
}

ETGraphicsPagesView* editorPanelsView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
}

// The tab widget inside a dock.
QTabWidget* editorPanelsTabs(DockWidgetType type)
{
    ETDockWidget* dock = ETDockWidgetManager::instance()->dockWidget(type);
    return dock ? dock->findChild<QTabWidget*>() : nullptr;
}

bool editorPanelsTabEnabled(DockWidgetType type, const QString& text)
{
    QTabWidget* tabs = editorPanelsTabs(type);
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        if (tabs->tabText(i) == text)
            return tabs->isTabEnabled(i);
    }
    return false;
}

ETTemplateListView* editorPanelsLayoutList()
{
    QTabWidget* tabs = editorPanelsTabs(Layout_Selection);
    return tabs ? tabs->widget(0)->findChild<ETTemplateListView*>() : nullptr;
}

// Where an area lies in the view's viewport.
QRect editorPanelsOnScreen(ETPhotoFunArea* area)
{
    ETGraphicsPagesView* view = editorPanelsView();
    QGraphicsItem* item = area ? area->graphicsItem() : nullptr;
    if (!view || !item)
        return QRect();
    return view->mapFromScene(item->sceneBoundingRect()).boundingRect();
}

// The main window (or, with wholeScreen, the screen with open pop-ups) as
// a picture in the ZELK_SCREENSHOTS folder.
void editorPanelsShot(const QString& name, bool wholeScreen = false)
{
    const QString shots = ZelkTest::screenshotFolder();
    if (shots.isEmpty() || !QDir().mkpath(shots))
        return;
    QTest::qWait(600);
    const QPixmap picture = wholeScreen ? QGuiApplication::primaryScreen()->grabWindow(0) : ETRoot::mainWindow()->grab();
    picture.save(shots + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QString editorPanelsPhoto(const QString& name, const QSize& size, const QColor& colour)
{
    const QString path = ZelkTest::makeTempDir(QStringLiteral("photos")) + QLatin1Char('/') + name;
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path) ? path : QString();
}

bool editorPanelsNear(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class TestEditorPanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        // The program's seams and services, as its start installs them.
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        // The start page with its tabs ("Fotobücher" chosen, "Projekte &
        // Hilfe" beside it).
        editorPanelsShot(QStringLiteral("startpage"));
    }

    void cleanupTestCase()
    {
        ETMacroEditContent::setCalendarDialogRunner({});
    }

    // The layout dock's tabs follow the product: "Seitenlayout" whenever the
    // product shows layouts, "Passepartout" only where it can have fadings
    // (the demo calendar says it cannot); the layout list is filled.
    void layoutTabFollowsTheProduct_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<bool>("fadings");
        QTest::newRow("Fotobuch A4") << QStringLiteral("BKQ6") << true;
        QTest::newRow("Wandkalender A4 hoch") << QStringLiteral("YRQ8") << false;
    }
    void layoutTabFollowsTheProduct()
    {
        QFETCH(QString, product);
        QFETCH(bool, fadings);
        QVERIFY(AppTest::startProductFromEditor(product));
        ETDockWidgetManager* manager = ETDockWidgetManager::instance();
        ETDockWidget* layouts = manager->dockWidget(Layout_Selection);
        QVERIFY(layouts);
        layouts->raise();
        QTRY_VERIFY(manager->isDockWidgetVisible(Layout_Selection));
        QVERIFY(editorPanelsTabEnabled(Layout_Selection, QStringLiteral("Seitenlayout")));
        QCOMPARE(editorPanelsTabEnabled(Layout_Selection, QStringLiteral("Passepartout")), fadings);
        // The design dock keeps its own tabs.
        QVERIFY(editorPanelsTabEnabled(Background_Selection, QStringLiteral("Hintergrund")));
        QVERIFY(editorPanelsTabEnabled(Background_Selection, QStringLiteral("Clipart")));
        // The first inner spread (a month of the calendar) offers layouts.
        QVERIFY(editorPanelsToFirstInnerSpread());
        editorPanelsTabs(Layout_Selection)->setCurrentIndex(0);
        ETTemplateListView* list = editorPanelsLayoutList();
        QVERIFY(list && list->model());
        QTRY_VERIFY(list->model()->rowCount() > 0);
        editorPanelsShot(QStringLiteral("layouttab-") + product);
    }

    // A new calendar's month page carries its grid; once the grid is
    // deleted, a month layout double-clicked in the layout list puts a
    // picture frame and a month grid on the page again; a double click on
    // the grid opens the calendar settings dialog.
    void calendarMonthGridAndItsSettings()
    {
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("YRQ8")));
        QVERIFY(editorPanelsToFirstInnerSpread());
        ETPhotoFunPage* month = editorPanelsEditor()->visiblePages().value(0);
        QVERIFY(month);
        QCOMPARE(month->areas().filterByType(CALENDARIUMAREA).size(), 1);
        const QRect defaultGrid = editorPanelsOnScreen(month->areas().filterByType(CALENDARIUMAREA).first());
        QTest::mouseClick(editorPanelsView()->viewport(), Qt::LeftButton, Qt::NoModifier, defaultGrid.center());
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Löschen")));
        QVERIFY(month->areas().filterByType(CALENDARIUMAREA).isEmpty());
        ETDockWidgetManager::instance()->dockWidget(Layout_Selection)->raise();
        ETTemplateListView* list = editorPanelsLayoutList();
        QVERIFY(list);
        QTRY_VERIFY(list->model()->rowCount() > 0);
        auto* layouts = qobject_cast<ETTemplateListModel*>(list->model());
        QVERIFY(layouts);
        // The portrait calendar is offered its portrait month layout (the
        // list follows the page a moment later).
        QModelIndex monthLayout;
        const auto findMonthLayout = [layouts, &monthLayout] {
            for (int row = 0; row < layouts->rowCount(); ++row) {
                const QModelIndex index = layouts->index(row, 0);
                if (ETTemplate* layout = layouts->templateAt(index); layout && layout->name() == QStringLiteral("Monat hoch"))
                    monthLayout = index;
            }
            return monthLayout.isValid();
        };
        QTRY_VERIFY(findMonthLayout());
        list->scrollTo(monthLayout);
        const QPoint at = list->visualRect(monthLayout).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTRY_COMPARE(month->areas().filterByType(CALENDARIUMAREA).size(), 1);
        QCOMPARE(month->areas().filterByType(IMAGEAREA).size(), 1);
        editorPanelsShot(QStringLiteral("calendar-month"));

        // The settings dialog comes up modally on the double click: looked
        // at, then closed.
        auto* grid = qobject_cast<ETPhotoFunCalendarium*>(month->areas().filterByType(CALENDARIUMAREA).first());
        QVERIFY(grid);
        const QRect onScreen = editorPanelsOnScreen(grid);
        QVERIFY(onScreen.isValid());
        QString dialogTitle;
        bool dialogSeen = false;
        QTimer::singleShot(300, this, [&dialogTitle, &dialogSeen] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            dialogSeen = true;
            dialogTitle = dialog->windowTitle();
            if (const QString shots = ZelkTest::screenshotFolder(); !shots.isEmpty())
                dialog->grab().save(shots + QStringLiteral("/calendar-settings.png"));
            dialog->close();
        });
        ETGraphicsPagesView* view = editorPanelsView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onScreen.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onScreen.center());
        QTRY_VERIFY(dialogSeen);
        QVERIFY2(!dialogTitle.isNull(), qPrintable(dialogTitle));
    }

    // The font size chosen in the calendar settings is the one the grid
    // gets: the last entry of "Schriftgröße", taken by keys and confirmed
    // with "OK", grows the grid's title by exactly the per cent it names.
    void calendarFontSizeEntryNamesTheGrowth()
    {
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("YRQ8")));
        QVERIFY(editorPanelsToFirstInnerSpread());
        ETPhotoFunPage* month = editorPanelsEditor()->visiblePages().value(0);
        QVERIFY(month);
        auto* grid = qobject_cast<ETPhotoFunCalendarium*>(month->areas().filterByType(CALENDARIUMAREA).value(0));
        QVERIFY(grid);
        QCOMPARE(grid->parameters().fontSizeStep(), 0);
        const int titleBefore = grid->parameters().cellFont(CALENDAR_CELL_TYPE_TITLE).pixelSize();
        QVERIFY(titleBefore > 0);
        QString chosen;
        QTimer::singleShot(300, this, [&chosen] {
            auto* dialog = qobject_cast<ETPhotoFunCalendariumSchemaDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            QComboBox* sizes = dialog->fontSizeComboBox();
            sizes->setFocus();
            QTest::keyClick(sizes, Qt::Key_End);
            chosen = sizes->currentText();
            ZelkTest::shot(dialog, QStringLiteral("calendar-font-size"));
            QPushButton* ok = nullptr;
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("OK"))
                    ok = button;
            }
            if (ok)
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                dialog->close();
        });
        const QRect onScreen = editorPanelsOnScreen(grid);
        QVERIFY(onScreen.isValid());
        ETGraphicsPagesView* view = editorPanelsView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onScreen.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onScreen.center());
        QTRY_VERIFY(!chosen.isEmpty());
        QVERIFY2(chosen.startsWith(QLatin1Char('+')) && chosen.endsWith(QLatin1Char('%')), qPrintable(chosen));
        const double named = 1.0 + chosen.mid(1, chosen.size() - 2).toInt() / 100.0;
        QTRY_VERIFY(grid->parameters().fontSizeStep() != 0);
        const double grown = double(grid->parameters().cellFont(CALENDAR_CELL_TYPE_TITLE).pixelSize()) / titleBefore;
        // Whole points and pixels cost a few per cent at most.
        QVERIFY2(qAbs(grown - named) < 0.05, qPrintable(QStringLiteral("%1 grew the title by %2").arg(chosen).arg(grown)));
        editorPanelsShot(QStringLiteral("calendar-font-size-applied"));
    }

    // "Einband" lists the bindings of the book's alternatives that the theme
    // allows, the book's own one chosen; choosing the other converts it.
    void bindingBoxListsTheBindings()
    {
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        auto* box = qobject_cast<QComboBox*>(editorPanelsEditor()->findWidget(editorPanelsBindingRole));
        QVERIFY(box);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, QStringList({QStringLiteral("Hardcover"), QStringLiteral("Softcover")}));
        QCOMPARE(box->currentText(), QStringLiteral("Hardcover"));
        QVERIFY(box->isEnabled());
        ETDockWidgetManager::instance()->dockWidget(Product_Properties)->raise();
        if (!ZelkTest::screenshotFolder().isEmpty()) {
            box->showPopup();
            editorPanelsShot(QStringLiteral("binding-box"), true);
            box->hidePopup();
        }
        // "Softcover" chosen by keys; the question about the cover: "Ja".
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QTRY_COMPARE(editorPanelsEditor()->photoFunModel()->productType().name(), QStringLiteral("BKQ14"));
        QCOMPARE(box->currentText(), QStringLiteral("Softcover"));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Änderung des Einbandes"));
    }

    // "Neues Bild" makes an empty frame that shows its placeholder when it
    // is not selected; a photo dropped inside it fills it (no new frame), and
    // a photo of 800 pixels across 105 mm (7.6 pixels per millimetre) is of
    // good quality: the light shows it and the frame shows no warning.
    void newFrameTakesADroppedPhoto()
    {
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        QVERIFY(editorPanelsToFirstInnerSpread());
        const ETPhotoFunPageList pages = editorPanelsEditor()->visiblePages();
        QCOMPARE(pages.size(), 2);
        auto framesOnSpread = [&pages] {
            int count = 0;
            for (ETPhotoFunPage* page : pages)
                count += int(page->areas().filterByType(IMAGEAREA).size());
            return count;
        };
        const int before = framesOnSpread();
        QAction* newFrame = editorPanelsAction(26);
        QVERIFY(newFrame && newFrame->isEnabled());
        newFrame->trigger();
        QCOMPARE(framesOnSpread(), before + 1);
        ETPhotoFunArea* frame = editorPanelsEditor()->currentArea();
        QVERIFY(frame && frame->areaType() == IMAGEAREA && !frame->image());
        // Half the page wide: about 105 mm.
        QVERIFY2(frame->rect().width() >= 1050 && frame->rect().width() <= 1070,
                 qPrintable(QString::number(frame->rect().width())));

        // Deselected by a click on the page beside the frame.
        ETGraphicsPagesView* view = editorPanelsView();
        const QRect onScreen = editorPanelsOnScreen(frame);
        QVERIFY(onScreen.isValid());
        const QPoint beside(onScreen.center().x(), onScreen.bottom() + (view->viewport()->height() - onScreen.bottom()) / 2);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
        QTRY_VERIFY(editorPanelsEditor()->selectedAreas().isEmpty());
        // The placeholder's sky (mauve: red and blue above green; a white or
        // grey page is neither) fills much of the upper right of the frame,
        // beside its sun, whatever size the view has, once the selection has
        // faded.
        const QRect upperRight(onScreen.center().x(), onScreen.top() + 2, onScreen.width() / 2 - 2,
                               onScreen.height() / 3);
        double mauve = 0;
        const auto skyShows = [&] {
            const QImage shown = view->viewport()->grab().toImage();
            int count = 0;
            int all = 0;
            for (int y = upperRight.top(); y <= upperRight.bottom(); y += 2) {
                for (int x = upperRight.left(); x <= upperRight.right(); x += 2) {
                    const QColor colour = shown.pixelColor(x, y);
                    ++all;
                    if (colour.blue() > colour.green() + 5 && colour.red() > colour.green() + 5)
                        ++count;
                }
            }
            mauve = all ? double(count) / all : 0;
            return mauve >= 0.3;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(skyShows(), qPrintable(QString::number(mauve)), 3000);
        editorPanelsShot(QStringLiteral("empty-frame"));

        // A photo dropped inside the frame fills it.
        const QColor colour(40, 120, 200);
        const QString photo = editorPanelsPhoto(QStringLiteral("hoch-800.jpg"), QSize(800, 1200), colour);
        QVERIFY(!photo.isEmpty());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(photo)});
        ZelkTest::dropOnto(view->viewport(), onScreen.center(), &data);
        QCOMPARE(framesOnSpread(), before + 1);
        QVERIFY(frame->image());
        QCOMPARE(frame->image()->fileInfo().fileName(), QStringLiteral("hoch-800.jpg"));

        // Selected by a click: the quality light shows "Sehr gut".
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onScreen.center());
        QTRY_COMPARE(editorPanelsEditor()->currentArea(), frame);
        auto* light = ETRoot::mainWindow()->findChild<ETQualityLight*>();
        QVERIFY(light);
        QTRY_COMPARE(light->quality(), 2);
        QVERIFY(!light->pixmap().isNull());
        QVERIFY(light->isVisible());
        QCOMPARE(light->toolTip(),
                 QStringLiteral("Die Auflösung des Bildes ist hoch genug, um eine gute Qualität zu erreichen."));
        editorPanelsShot(QStringLiteral("quality-light"));

        // Deselected: the middle of the frame is the photo, without the warning.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
        QTRY_VERIFY(editorPanelsEditor()->selectedAreas().isEmpty());
        QTRY_VERIFY(editorPanelsNear(view->viewport()->grab().toImage().pixelColor(onScreen.center()), colour, 24));
    }

    // A new book names its product in the window title until it has a file,
    // with "*" once changed; "Gehe zu > Zur Produktauswahl wechseln" then asks
    // in the end-of-editing window: "Abbrechen" keeps the book in the editor,
    // "speichern" and "OK" write it (through the save chooser) and leave.
    void newBookIsNamedAndAskedAboutWhenLeft()
    {
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        const QString configured = ETApplicationConfig::instance()->windowTitle();
        QMainWindow* window = ETRoot::mainWindow();
        QCOMPARE(window->windowTitle(), configured + QStringLiteral(" - Fotobuch A4"));
        ETPhotoFunModel* book = editorPanelsEditor()->photoFunModel();
        QVERIFY(book && !book->isDirty());
        QVERIFY(editorPanelsToFirstInnerSpread());
        QAction* newFrame = editorPanelsAction(26);
        QVERIFY(newFrame && newFrame->isEnabled());
        newFrame->trigger();
        QVERIFY(book->isDirty());
        QTRY_COMPARE(window->windowTitle(), configured + QStringLiteral(" - Fotobuch A4*"));

        ETApplicationController* application = ETApplicationController::instance();
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Abbrechen"));
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Bearbeitung beenden"));
            QVERIFY(scripted.lastRequest().checkBoxTexts.contains(QStringLiteral("speichern")));
            QCOMPARE(application->currentModeID(), ProgramModeEditor);
            QCOMPARE(editorPanelsEditor()->photoFunModel(), book);
            QVERIFY(book->isDirty());
            QCOMPARE(window->windowTitle(), configured + QStringLiteral(" - Fotobuch A4*"));
        }
        const QString file = ZelkTest::makeTempDir(QStringLiteral("saved")) + QStringLiteral("/Neues Buch.qpt");
        {
            ZelkScriptedRequester scripted;
            scripted.setOnDialog([](QDialog* dialog) {
                for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                    box->setChecked(box->text() == QStringLiteral("speichern"));
            });
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"))
                     << ZelkScriptedRequester::Answer::file(file);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 2);
            QCOMPARE(scripted.requests().at(1).kind, ZelkScriptedRequester::Request::SaveFile);
            QCOMPARE(application->currentModeID(), ProgramModeStartPage);
        }
        QVERIFY(QFileInfo(file).isFile());
        std::unique_ptr<ETPhotoFunModel> reopened(
            ETPhotoFunModelFactory::instance()->createModel(ETProductType(QStringLiteral("BKQ6")), QFileInfo(file)));
        QVERIFY(reopened);
        int frames = 0;
        for (ETPhotoFunPage* page : reopened->pageListModel()->pages())
            frames += int(page->areas().filterByType(IMAGEAREA).size());
        QVERIFY(frames >= 1);
    }

    // "Programm Update..." without a network tells the user that the server
    // could not be reached; the update question shows the build date in the
    // program's (German) date format.
    void updateWithoutNetworkTellsTheUser()
    {
        // The lab's servers are local ports where nobody listens.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QByteArray host = "127.0.0.1:" + QByteArray::number(closed.serverPort());
        closed.close();
        const QString config = ETPlatformIndependent::instance()->resourceDir() + QStringLiteral("/default.xml");
        QByteArray text = ZelkTest::readFile(config);
        QVERIFY(text.lastIndexOf("</") > 0);
        text.insert(text.lastIndexOf("</"), "<labservers><server>" + host + "</server><server>" + host
                                                + "</server></labservers>\n");
        QVERIFY(ZelkTest::writeFile(config, text));
        ETApplicationConfig::instance()->load();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Abbrechen"));
        QAction* update = editorPanelsAction(157);
        QVERIFY(update);
        update->trigger();
        QCOMPARE(scripted.count(), 1);
        const ZelkScriptedRequester::Request told = scripted.lastRequest();
        QCOMPARE(told.title, QStringLiteral("Ein Fehler ist aufgetreten"));
        // No server of the list answered, with the way to the network
        // settings and another try.
        QVERIFY2(told.text.contains(QStringLiteral("[5000]")), qPrintable(told.text));
        QVERIFY2(!told.text.contains(QStringLiteral("Programmfehler")), qPrintable(told.text));
        QStringList buttons = told.buttonTexts;
        for (QString& text : buttons)
            text.remove(QLatin1Char('&'));
        QVERIFY2(buttons.contains(QStringLiteral("Netzwerkeinstellungen ändern"))
                     && buttons.contains(QStringLiteral("Noch einmal versuchen")),
                 qPrintable(buttons.join(QLatin1Char(','))));
        QVERIFY(scripted.errors().isEmpty());

        ETProgramUpdateDialog question;
        QStringList texts;
        for (QLabel* label : question.findChildren<QLabel*>())
            texts << label->text();
        QVERIFY2(texts.join(QLatin1Char('\n')).contains(QStringLiteral("Version 1.0.0 vom 15.01.25.")),
                 qPrintable(texts.join(QLatin1Char('\n'))));
        if (const QString shots = ZelkTest::screenshotFolder(); !shots.isEmpty()) {
            question.show();
            QVERIFY(QTest::qWaitForWindowExposed(&question));
            QTest::qWait(300);
            question.grab().save(shots + QStringLiteral("/update-question.png"));
        }
    }
};

ZELK_TEST_MAIN(TestEditorPanels)
#include "tst_editorpanels.moc"
