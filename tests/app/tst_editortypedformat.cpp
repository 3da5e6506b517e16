// Letters typed into a text in the main window take the format of the text
// they are typed into: a layout with a 28 pt title laid on a page from its
// panel, one click just before the title and "Grüße aus Köln" typed give
// 28 pt letters, in the editor and in the saved book.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkTest.h"
#include "../config/PreferenceTestSupport.h"

#include "ETAppearanceConfig.h"
#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETProductType.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

namespace {

ETPhotoFunController* typedFormatEditor()
{
    return ETPhotoFunController::instance();
}

ETGraphicsPagesView* typedFormatView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>(QStringLiteral("editorView"));
}

// Each run of characters of the text with its point size: "Titel@28".
QString typedFormatRuns(const QTextDocument* document)
{
    QStringList runs;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            runs << QStringLiteral("%1@%2").arg(it.fragment().text()).arg(it.fragment().charFormat().fontPointSize());
        }
    }
    return runs.join(QLatin1Char('|'));
}

// The texts on the page's text areas.
QList<ETPhotoFunText*> typedFormatTexts(ETPhotoFunPage* page)
{
    QList<ETPhotoFunText*> texts;
    for (ETPhotoFunArea* area : page->areas().filterByType(TEXTAREA)) {
        if (auto* text = qobject_cast<ETPhotoFunText*>(area))
            texts << text;
    }
    return texts;
}

// A layout laid on a spread puts its areas on the spread's first page: the
// left page's title is the text farthest left.
ETPhotoFunText* typedFormatLeftTitle(ETPhotoFunPage* page)
{
    ETPhotoFunText* title = nullptr;
    for (ETPhotoFunText* text : typedFormatTexts(page)) {
        if (!title || text->rect().left() < title->rect().left())
            title = text;
    }
    return title;
}

} // namespace

class TestEditorTypedFormat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        PreferenceTestSupport::askNothingAtStart();
        QStringList errors;
        QMainWindow* window = AppTest::startMainWindow(&errors);
        QVERIFY2(window, qPrintable(errors.join(QLatin1Char('\n'))));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(AppTest::startBookAtFirstSpread());
    }

    void lettersTypedBeforeATitleTakeItsSize()
    {
        ETPhotoFunPage* left = typedFormatEditor()->currentDoublePage().pages().at(0);
        QVERIFY(typedFormatTexts(left).isEmpty());

        // The layout "Drei Bilder mit Titel", double-clicked in its panel.
        QVERIFY(AppTest::doubleClickLayout(QStringLiteral("Drei Bilder mit Titel")));
        // The layout goes on both pages of the spread.
        QTRY_COMPARE(typedFormatTexts(left).size(), 2);
        ETPhotoFunText* title = typedFormatLeftTitle(left);
        QCOMPARE(title->toPlainText(), QStringLiteral("Titel"));
        QCOMPARE(typedFormatRuns(title->document()), QStringLiteral("Titel@28"));

        // One click just before the title's first letter.
        auto* item = dynamic_cast<ETGraphicsItemText*>(title->graphicsItem());
        QVERIFY(item);
        const QTextBlock block = item->document()->firstBlock();
        const QTextLine line = block.layout()->lineAt(0);
        const QRectF bounds = item->document()->documentLayout()->blockBoundingRect(block);
        const QPointF before(bounds.left() + line.cursorToX(0) + 1, bounds.top() + line.y() + line.height() / 2);
        ETGraphicsPagesView* view = typedFormatView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(item->mapToScene(before)));
        QCoreApplication::processEvents();
        QVERIFY(item->hasFocus());
        QCOMPARE(item->textCursor().position(), 0);

        AppTest::typeText(QApplication::focusWidget(), QStringLiteral("Grüße aus Köln"));
        QCOMPARE(title->toPlainText(), QStringLiteral("Grüße aus Köln"));
        QCOMPARE(typedFormatRuns(title->document()), QStringLiteral("Grüße aus Köln@28"));
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("typedformat-typed"));
        // Left by a click beside the page.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
        QVERIFY(!item->hasFocus());

        // Saved and opened again: the letters keep their size.
        const QString file = ZelkTest::makeTempDir(QStringLiteral("projects")) + QStringLiteral("/Köln.qpt");
        QVERIFY(typedFormatEditor()->photoFunModel()->save(QFileInfo(file), true));
        // The file holds the text's HTML: one 28 pt span around all of it.
        const QByteArray saved = ZelkTest::readFile(file);
        QVERIFY2(saved.contains(QStringLiteral("font-size:28pt;\">Grüße aus Köln").toUtf8()), saved.constData());
        std::unique_ptr<ETPhotoFunModel> reopened(
            ETPhotoFunModelFactory::instance()->createModel(ETProductType(QStringLiteral("BKQ6")), QFileInfo(file)));
        QVERIFY(reopened);
        ETPhotoFunPage* page = reopened->pageListModel()->page(typedFormatEditor()->photoFunModel()->pageListModel()->indexOf(left));
        QVERIFY(page);
        QCOMPARE(typedFormatTexts(page).size(), 2);
        QCOMPARE(typedFormatRuns(typedFormatLeftTitle(page)->document()),
                 QStringLiteral("Grüße aus Köln@28"));
    }
};

ZELK_TEST_MAIN(TestEditorTypedFormat)
#include "tst_editortypedformat.moc"
