// The A5 book turned into the booklet ("Heft") in the product properties:
// the question before the change names the booklet's own page limit, the
// page box offers its page counts, and its pages show on the canvas as
// white paper while still empty: right after the change, on the next spread
// and after the booklet was saved and opened again.
#include "AppTestSupport.h"
#include "CatalogueOrderSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETRoot.h"

#include <QComboBox>
#include <QMainWindow>

namespace {

QStringList bookletPageBoxEntries()
{
    QStringList entries;
    auto* box = ETRoot::mainWindow()->findChild<QComboBox*>(QStringLiteral("pages"));
    for (int i = 0; box && i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

// Turns the shown A5 book into the booklet; the question's text, empty
// when none was asked.
QString bookletChooseHeft(QMessageBox::StandardButton answer)
{
    ZelkScriptedRequester scripted;
    scripted << ZelkScriptedRequester::Answer::button(answer);
    auto* box = qobject_cast<QComboBox*>(ETPhotoFunController::instance()->findWidget(CatalogueOrder::BindingBoxRole));
    if (!CatalogueOrder::chooseByKeys(box, QStringLiteral("Heft")) && answer == QMessageBox::Yes)
        return QString();
    return scripted.count() == 1 ? scripted.lastRequest().text : QString();
}

// What the canvas shows in the middle of each page of the spread, and in
// the view's corner beside the pages.
QStringList bookletShownColours()
{
    ETGraphicsPagesView* view = EditorWindow::view();
    QCoreApplication::processEvents();
    const QImage shown = view->viewport()->grab().toImage();
    QStringList colours;
    ETFotoBookPageBundle* bundle = view->pageBundle();
    if (!bundle)
        return {QStringLiteral("no spread")};
    for (ETPhotoFunPage* page : bundle->pages()) {
        const QRectF paper(bundle->pageOffset(page), page->usableSize());
        colours << shown.pixelColor(view->mapFromScene(paper.center())).name();
    }
    colours << shown.pixelColor(2, 2).name();
    return colours;
}

} // namespace

class TestEditorBooklet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
    }

    void coverQuestionNamesTheBookletsLimit()
    {
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ7")));
        // Asked, and refused: the book stays as it is.
        const QString refused = bookletChooseHeft(QMessageBox::No);
        QCOMPARE(ETPhotoFunController::instance()->photoFunModel()->productType().name(), QStringLiteral("BKQ7"));
        QVERIFY2(refused.contains(QStringLiteral("Hinweis: Das Fotoheft kann max. 24 Seiten umfassen.")),
                 qPrintable(refused));
        // Asked again, and taken.
        const QString taken = bookletChooseHeft(QMessageBox::Yes);
        QVERIFY2(taken.contains(QStringLiteral("Hinweis: Das Fotoheft kann max. 24 Seiten umfassen.")),
                 qPrintable(taken));
        QTRY_COMPARE(ETPhotoFunController::instance()->photoFunModel()->productType().name(), QStringLiteral("BKQ18"));
        QCOMPARE(bookletPageBoxEntries(), QStringList({QStringLiteral("16 Seiten"), QStringLiteral("24 Seiten")}));
    }

    void emptyPagesShow_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::newRow("after the change") << QStringLiteral("change");
        QTest::newRow("next spread") << QStringLiteral("next");
        QTest::newRow("opened again") << QStringLiteral("reopened");
    }
    void emptyPagesShow()
    {
        QFETCH(QString, moment);
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ7")));
        QVERIFY(!bookletChooseHeft(QMessageBox::Yes).isEmpty());
        QTRY_COMPARE(ETPhotoFunController::instance()->photoFunModel()->productType().name(), QStringLiteral("BKQ18"));
        if (moment == QLatin1String("next")) {
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        } else if (moment == QLatin1String("reopened")) {
            const QString project = ZelkTest::makeTempDir(QStringLiteral("projekte")) + QStringLiteral("/Heft.qpt");
            {
                ZelkScriptedRequester scripted;
                scripted << ZelkScriptedRequester::Answer::file(project);
                QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            }
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            scripted << ZelkScriptedRequester::Answer::file(project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
            QCOMPARE(ETPhotoFunController::instance()->photoFunModel()->productType().name(), QStringLiteral("BKQ18"));
        }
        QTRY_COMPARE(ETPhotoFunController::instance()->visiblePages().size(), 2);
        for (ETPhotoFunPage* page : ETPhotoFunController::instance()->visiblePages())
            QVERIFY(page->areas().isEmpty());
        ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("booklet-%1").arg(moment));
        // White paper on both pages, the view's own colour beside them.
        const QStringList colours = bookletShownColours();
        const QString white = QColor(Qt::white).name();
        QVERIFY2(colours.size() == 3 && colours.at(0) == white && colours.at(1) == white && colours.at(2) != white,
                 qPrintable(colours.join(QLatin1Char(' '))));
    }
};

ZELK_TEST_MAIN(TestEditorBooklet)
#include "tst_editorbooklet.moc"
