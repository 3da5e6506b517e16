// Page numbers switched on in the main window through "Seitenzahlen
// konfigurieren..." with a distance of 2 mm and a size of 24: each of the
// six places puts the numbers inside the trimmed page, 2 mm from its top or
// bottom edge and from its sides, at the outer or inner side or in the
// middle as chosen. Screenshots are kept when ZELK_SCREENSHOTS names a
// folder.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "PageNumberingSupport.h"
#include "ZelkTest.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsBackground.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModelFotoBook.h"
#include "ETPhotoFunPage.h"
#include "ZelkScriptedRequester.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsItem>
#include <QMainWindow>
#include <QFontInfo>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The trimmed page as the canvas shows it, in scene units: its background
// without the bleed.
QRectF pageNumbersTrimmedPage(ETPhotoFunPage* page)
{
    ETGraphicsBackground* background = AppTest::dropTarget(EditorWindow::view(), page);
    if (!background)
        return QRectF();
    const ETPhotoFunMargins bleed = page->bleedMargins();
    return background->sceneBoundingRect().adjusted(bleed.left, bleed.top, -bleed.right, -bleed.bottom);
}

} // namespace

class TestEditorPageNumbers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::startWithBook();
        QVERIFY2(started.isEmpty(), qPrintable(started));
    }

    void numbersLieInsideThePage_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("top");
        // Where the number of the left page and of the right page stands.
        QTest::addColumn<int>("leftAlignment");
        QTest::addColumn<int>("rightAlignment");
        const int left = Qt::AlignLeft;
        const int right = Qt::AlignRight;
        const int centre = Qt::AlignCenter;
        QTest::newRow("außen oben") << "outerTopBox" << true << left << right;
        QTest::newRow("oben zentriert") << "centeredTopBox" << true << centre << centre;
        QTest::newRow("innen oben") << "innerTopBox" << true << right << left;
        QTest::newRow("außen unten") << "outerBottomBox" << false << left << right;
        QTest::newRow("unten zentriert") << "centeredBottomBox" << false << centre << centre;
        QTest::newRow("innen unten") << "innerBottomBox" << false << right << left;
    }

    void numbersLieInsideThePage()
    {
        QFETCH(QString, place);
        QFETCH(bool, top);
        QFETCH(int, leftAlignment);
        QFETCH(int, rightAlignment);
        const QString problem = PageNumbering::switchOn(place, 2.0, 24);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        const ETPhotoFunPageList spread = ETPhotoFunController::instance()->visiblePages();
        QCOMPARE(spread.size(), 2);
        for (int side = 0; side < 2; ++side) {
            ETPhotoFunPage* page = spread.at(side);
            ETPhotoFunPageNumber* number = PageNumbering::areaOf(page);
            QVERIFY(number);
            QGraphicsItem* item = number->graphicsItem();
            QVERIFY(item && item->isVisible());
            // The number's box, as stored and as drawn: inside the trimmed
            // page, 2 mm (20) from its sides and from the chosen edge, twice
            // the size high (24 points are 56 units).
            const QSize trimmed = page->usableSize();
            const QRect box = number->position().toBuddyCoordinates(page).rect();
            const QRect wanted(20, top ? 20 : trimmed.height() - 20 - 112, trimmed.width() - 40, 112);
            QCOMPARE(box, wanted);
            QVERIFY(pageNumbersTrimmedPage(page).contains(item->sceneBoundingRect()));
            // The number's letters fit into the box: no warning, no growing.
            QVERIFY2(number->document()->size().height() <= box.height(),
                     qPrintable(QString::number(number->document()->size().height())));
            QVERIFY(number->contentFits());
            QCOMPARE(number->numberAlignment, side == 0 ? leftAlignment : rightAlignment);
        }
        AppTest::windowShot(QStringLiteral("pagenumbers-") + place);
    }

    // The dialog opened again over the numbers shown: its font box names the
    // book's family and its sample draws the letters the pages draw.
    void dialogShowsTheFontInUse()
    {
        const QString problem = PageNumbering::switchOn(QStringLiteral("outerBottomBox"), 2.0, 24);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(ETPhotoFunController::instance()->photoFunModel());
        QVERIFY(book);
        ETPhotoFunPageNumber* number = PageNumbering::areaOf(ETPhotoFunController::instance()->visiblePages().at(0));
        QVERIFY(number);
        QTextCursor letters(number->document());
        letters.setPosition(1);
        const QString inUse = QFontInfo(letters.charFormat().font()).family();

        QString shown;
        QString sample;
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([&](QDialog* opened) {
            auto* dialog = qobject_cast<ETPageNumberingDialog*>(opened);
            if (!dialog)
                return;
            shown = dialog->fontComboBox->currentText();
            QTextCursor preview(dialog->textPreview->document());
            preview.setPosition(1);
            sample = QFontInfo(preview.charFormat().font()).family();
            AppTest::shot(dialog, QStringLiteral("pagenumbers-dialog"));
        });
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        QAction* entry = PageNumbering::menuEntry();
        QVERIFY(entry);
        entry->trigger();
        QCoreApplication::processEvents();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(shown, book->pageNumberFont);
        QCOMPARE(sample, inUse);
    }
};

ZELK_TEST_MAIN(TestEditorPageNumbers)
#include "tst_editorpagenumbers.moc"
