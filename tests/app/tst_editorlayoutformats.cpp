// The layout panel of the main window offers layouts made for the book's
// page format: the square book ("Fotobuch 21x21") and the landscape book
// too, on their inner pages and on their covers, with the picture-count filter usable; a layout
// double-clicked there lays its frames out on the page. Screenshots are kept
// when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETPhotoFunController.h"
#include "ETPhotoFunPage.h"
#include "ETProductType.h"
#include "ETTemplate.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"

#include <QComboBox>
#include <QMainWindow>

namespace {

// The names of the layouts the panel's list offers.
QStringList layoutFormatsOffered()
{
    ETTemplateListView* list = AppTest::layoutPanelList();
    auto* layouts = list ? qobject_cast<ETTemplateListModel*>(list->model()) : nullptr;
    QStringList names;
    for (int row = 0; layouts && row < layouts->rowCount(); ++row) {
        if (ETTemplate* layout = layouts->templateAt(layouts->index(row, 0)))
            names << layout->name();
    }
    return names;
}

// The photo frames lying on the shown pages.
int layoutFormatsFrames()
{
    int frames = 0;
    for (ETPhotoFunPage* page : ETPhotoFunController::instance()->visiblePages())
        frames += int(page->areasOnPage(30).filterByType(IMAGEAREA).size());
    return frames;
}

} // namespace

class TestEditorLayoutFormats : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
    }

    void layoutsOfTheFormat_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<bool>("inner");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("frames");
        QTest::newRow("square book, inner spread") << QStringLiteral("BKQ8") << true << QStringLiteral("Vier Bilder") << 8;
        QTest::newRow("square book, cover") << QStringLiteral("BKQ8") << false << QStringLiteral("Einband Titel") << 1;
        QTest::newRow("landscape book, cover") << QStringLiteral("BKQ13") << false << QStringLiteral("Einband Titel") << 1;
        QTest::newRow("landscape book, inner spread") << QStringLiteral("BKQ13") << true << QStringLiteral("Zwei Bilder") << 4;
        QTest::newRow("A4 book, inner spread") << QStringLiteral("BKQ6") << true << QStringLiteral("Vier Bilder mit Titel") << 8;
    }

    // A new book at its cover or first inner spread: the panel offers
    // layouts, its filter can be used, and the layout double-clicked lays
    // its frames out on the spread's pages that take it.
    void layoutsOfTheFormat()
    {
        QFETCH(QString, product);
        QFETCH(bool, inner);
        QFETCH(QString, layout);
        QFETCH(int, frames);
        {
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            QVERIFY(AppTest::startProductFromEditor(product));
        }
        if (inner) {
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
            QTRY_COMPARE(ETPhotoFunController::instance()->visiblePages().size(), 2);
        }
        QTRY_VERIFY2(layoutFormatsOffered().contains(layout), qPrintable(layoutFormatsOffered().join(QLatin1Char(','))));
        // Only layouts of the book's format are offered.
        const int orientation = ETPhotoFunController::instance()->currentProductType().orientation();
        QWidget* tab = AppTest::layoutPanelTab();
        auto* list = tab->findChild<ETTemplateListView*>();
        auto* layouts = qobject_cast<ETTemplateListModel*>(list->model());
        // The list is filled anew after the product's change; on a slow
        // machine the layouts of the product before may still stand in it
        // while the new ones already show, until the refill ends.
        const auto onlyOfTheFormat = [layouts, orientation]() {
            for (int row = 0; row < layouts->rowCount(); ++row) {
                if (!(layouts->templateAt(layouts->index(row, 0))->orientation() & orientation))
                    return false;
            }
            return true;
        };
        QTRY_VERIFY(onlyOfTheFormat());
        auto* filter = tab->findChild<QComboBox*>();
        QVERIFY(filter);
        // On a cover the filter lists the cover bindings and stays shut.
        QCOMPARE(filter->isEnabled(), inner);
        AppTest::windowShot(QStringLiteral("layoutformats-%1-offered").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(',')));

        ZelkScriptedRequester scripted;
        QVERIFY(AppTest::doubleClickLayout(layout));
        QCoreApplication::processEvents();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QTRY_COMPARE(layoutFormatsFrames(), frames);
        AppTest::windowShot(QStringLiteral("layoutformats-%1-laid-out").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(',')));
    }
};

ZELK_TEST_MAIN(TestEditorLayoutFormats)
#include "tst_editorlayoutformats.moc"
