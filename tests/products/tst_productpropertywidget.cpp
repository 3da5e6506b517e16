/*
 * Drives the product-properties panel without user input: the tests call the widget's methods and
 * then read its page stack, label and combo boxes, the type of the open document, the undo stack
 * and the program log. One panel is built for the whole run, while init() closes the document and
 * starts a fresh probe before each function. The panel reaches the document only through the
 * installed editor access, so most tests open a book or a decoration in the editor first. What one
 * function leaves in the combo boxes is still there in the next, so functions that depend on
 * entries fill them again.
 */
#include "ConverterTestSupport.h"
#include "ZelkTest.h"
#include "ZelkEditorCommandProbe.h"
#include "ZelkTestShots.h"

#include "ETDockWidgetFactoryProductProperties.h"
#include "ETLogger.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModelGift.h"
#include "ETProductAbstract.h"
#include "ETProductPropertyWidget.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include <memory>

using namespace ConverterTestSupport;

namespace {

ETPhotoFunController* editor()
{
    return ETPhotoFunController::instance();
}

// A decoration document of the type, open in the editor.
ETPhotoFunModel* openDecoration(const QString& name)
{
    auto* model = new ETPhotoFunModelGift;
    model->setUp(ETProductType(name), QStringLiteral("normal"));
    editor()->setModel(model);
    // Opening must not count as a step: the tests compare the number of undo steps from zero.
    undoStack()->clear();
    return model;
}

// After release() no smart pointer here deletes the model any more; the editor gets a plain
// pointer, as it does in openDecoration. A typeId the catalogue does not sell still opens, but its
// model has no product.
ETPhotoFunModel* openBook(int typeId, int pages = 10)
{
    ETPhotoFunModel* model = book(typeId, pages).release();
    editor()->setModel(model);
    undoStack()->clear();
    return model;
}

QString programLog()
{
    // The log is closed before its file is read. The bytes on disk are not plain text;
    // ETLogger::invert() turns them into the text that the checks search for a "CP: " entry.
    ETLogger::instance()->close();
    return QString::fromLatin1(ETLogger::invert(ZelkTest::readFile(ETLogger::defaultPath())));
}

QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QVariantList itemData(const QComboBox* box)
{
    QVariantList data;
    for (int i = 0; i < box->count(); ++i)
        data << box->itemData(i);
    return data;
}

} // namespace

// The product-properties panel: the page of each product family, the
// product label, the page-count choice and the decoration group and size
// choices that change the product type.
class TestProductPropertyWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> myPanel;
    // This pointer and the three combo boxes below are borrowed from myPanel, so they dangle once
    // the panel is reset in cleanupTestCase.
    ETProductPropertyWidget* myWidget = nullptr;
    QComboBox* myPages = nullptr;
    QComboBox* myGroups = nullptr;
    QComboBox* mySizes = nullptr;
    // What the open document reported to the editor since the test function began.
    std::unique_ptr<ZelkEditorCommandProbe> myProbe;

private slots:
    void initTestCase()
    {
        QVERIFY(ConverterTestSupport::setUp());
        // One panel for the whole run: its combo boxes stay registered with the editor.
        myPanel.reset(ETDockWidgetFactoryProductProperties().createWidget(nullptr));
        myWidget = myPanel->findChild<ETProductPropertyWidget*>();
        QVERIFY(myWidget);
        // The page numbers expected in pageOfTheKind are positions in this stack, 0 to 4.
        QCOMPARE(myWidget->pageStack()->count(), 5);
        // The boxes are looked up by role through the editor, not as children of the panel, so
        // this also shows that building the panel registered them. A missing or differently typed
        // widget gives null and stops the run below.
        myPages = qobject_cast<QComboBox*>(editor()->findWidget(ETProductPropertyWidget::PagesRole));
        myGroups = qobject_cast<QComboBox*>(editor()->findWidget(ETProductPropertyWidget::DecorationGroupRole));
        mySizes = qobject_cast<QComboBox*>(editor()->findWidget(ETProductPropertyWidget::DecorationSizeRole));
        QVERIFY(myPages && myGroups && mySizes);
    }
    void cleanupTestCase()
    {
        // The document goes before the panel, so that the editor has no open model while the
        // widgets are destroyed.
        editor()->setModel(nullptr);
        myPanel.reset();
        ETThemeLookup::install(nullptr);
    }
    void init()
    {
        // Closing comes first: whatever the old document reports on its way out must not be
        // recorded by the new probe.
        editor()->setModel(nullptr);
        myProbe = std::make_unique<ZelkEditorCommandProbe>(editor());
    }

    void pageOfTheKind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("page");
        // Whether the page switch makes the document report initPageAdjustCombobox. Only the book
        // page offers a choice of page counts, so only the first row expects it.
        QTest::addColumn<bool>("pageCountsRefilled");
        QTest::newRow("photo book") << "BKQ6" << 6 << 0 << true;
        QTest::newRow("calendar") << "YRQ12" << 112 << 1 << false;
        QTest::newRow("gift") << "ZGE011" << 200 << 2 << false;
        // "10" in the name makes it the second gift kind (8).
        QTest::newRow("second gift kind") << "ZGE101" << 200 << 3 << false;
        QTest::newRow("decoration") << "20x30QV" << 401 << 4 << false;
        QTest::newRow("other product") << "DVD" << 50 << 3 << false;
    }
    void pageOfTheKind()
    {
        QFETCH(QString, name);
        QFETCH(int, id);
        QFETCH(int, page);
        QFETCH(bool, pageCountsRefilled);
        const ETProductType productType(name, id);
        myWidget->setProductType(productType);
        QCOMPARE(myWidget->pageStack()->currentIndex(), page);
        QCOMPARE(myProbe->notifications().contains(QStringLiteral("initPageAdjustCombobox")),
                 pageCountsRefilled);
    }

    // Groups by display name with the group as data, the type's group and
    // size current.
    void decorationChoicesFollowTheType()
    {
        // The type picks the entries of both boxes. 40x60QV belongs to the group Poster, so the
        // sizes are the two poster sizes and its own is current.
        myWidget->setProductType(ETProductType(QStringLiteral("40x60QV")));
        QCOMPARE(itemData(myGroups), (QVariantList{QStringLiteral("Leinwand"), QStringLiteral("Poster")}));
        QCOMPARE(myGroups->currentData().toString(), QStringLiteral("Poster"));
        QCOMPARE(itemTexts(mySizes), (QStringList{QStringLiteral("20 x 30 cm"), QStringLiteral("40 x 60 cm")}));
        QCOMPARE(mySizes->currentText(), QStringLiteral("40 x 60 cm"));

        // Changing to a canvas type replaces the size list as a whole. The entries are not ordered
        // by size: 50 x 50 stands before 25 x 25, and the current one is the second.
        myWidget->setProductType(ETProductType(QStringLiteral("DKQ102")));
        QCOMPARE(myGroups->currentData().toString(), QStringLiteral("Leinwand"));
        QCOMPARE(itemTexts(mySizes), (QStringList{QStringLiteral("50 x 50 cm"), QStringLiteral("25 x 25 cm")}));
        QCOMPARE(mySizes->currentText(), QStringLiteral("25 x 25 cm"));
    }

    void labelWrapsAfterFortyCharacters_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("wraps");
        // The two rows stand on either side of the limit, so moving it by one character in either
        // direction fails one of them.
        QTest::newRow("40 characters") << Hardcover << false;
        QTest::newRow("41 characters") << Softcover << true;
    }
    void labelWrapsAfterFortyCharacters()
    {
        QFETCH(int, type);
        QFETCH(bool, wraps);
        ETPhotoFunModel* model = openBook(type);
        // Without a product the label would keep its old text, and the comparison below would read
        // a name through a null pointer.
        QVERIFY(model->product());
        myWidget->updateProductLabel();
        QCOMPARE(myWidget->productLabel()->text(), QStringLiteral("<b>%1</b>").arg(model->product()->name()));
        QCOMPARE(myWidget->productLabel()->wordWrap(), wraps);
    }

    void labelStaysWithoutProduct()
    {
        // No document is open here because init() closed it. The marker text shows that the label
        // is left as it was and not cleared.
        myWidget->productLabel()->setText(QStringLiteral("<b>vorher</b>"));
        myWidget->updateProductLabel();
        QCOMPARE(myWidget->productLabel()->text(), QStringLiteral("<b>vorher</b>"));
        // A type the catalogue does not sell gives no product either.
        openBook(UnsoldHardcover);
        myWidget->updateProductLabel();
        QCOMPARE(myWidget->productLabel()->text(), QStringLiteral("<b>vorher</b>"));
    }

    // The choice is read from the item data if that holds a text, else from the name. In the two
    // conversion rows the size must follow: the poster covers 20 x 30 = 600 square cm, the
    // canvases 50 x 50 = 2500 and 25 x 25 = 625, so the nearest is 25 x 25, which is DKQ102.
    void decorationGroupChangesTheType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("logged");
        QTest::newRow("same group by data") << "Anzeige" << QVariant(QStringLiteral("Poster")) << "20x30QV"
                                            << "Poster";
        QTest::newRow("same group by name") << "Poster" << QVariant() << "20x30QV" << "Poster";
        // The canvas nearest in area to the 20 x 30 poster.
        QTest::newRow("other group by data") << "Anzeige" << QVariant(QStringLiteral("Leinwand")) << "DKQ102"
                                             << "Leinwand";
        // Data that only converts to a text is no text: the name counts.
        QTest::newRow("number data, name counts") << "Leinwand" << QVariant(7) << "DKQ102" << "Leinwand";
        QTest::newRow("number data, same group") << "Poster" << QVariant(7) << "20x30QV" << "Poster";
    }
    void decorationGroupChangesTheType()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, data);
        QFETCH(QString, expected);
        QFETCH(QString, logged);
        ETPhotoFunModel* model = openDecoration(QStringLiteral("20x30QV"));
        myWidget->setProductType(model->productType());
        myWidget->setDekoGroup(name, data);
        QCOMPARE(model->productType(), ETProductType(expected));
        // A conversion is one undoable step; staying in the group is none.
        QCOMPARE(undoStack()->count(), expected == QStringLiteral("20x30QV") ? 0 : 1);
        // The choice is logged even when the type stays the same, and it is the group that counts
        // which is logged, not the shown name "Anzeige".
        QVERIFY(programLog().contains(QStringLiteral("CP: dekogroup=") + logged));
    }

    void decorationSizeChangesTheType()
    {
        ETPhotoFunModel* model = openDecoration(QStringLiteral("20x30QV"));
        myWidget->setProductType(model->productType());
        // The size the document already has: the choice is logged, but the type stays and no undo
        // step is made. That is why the count after the next, real change is 1.
        myWidget->setDekoSize(QStringLiteral("20 x 30 cm"));
        QCOMPARE(model->productType(), ETProductType(QStringLiteral("20x30QV")));
        QVERIFY(programLog().contains(QStringLiteral("CP: dekosize=20 x 30 cm")));

        myWidget->setDekoSize(QStringLiteral("40 x 60 cm"));
        QCOMPARE(model->productType(), ETProductType(QStringLiteral("40x60QV")));
        QCOMPARE(undoStack()->count(), 1);
        QVERIFY(programLog().contains(QStringLiteral("CP: dekosize=40 x 60 cm")));

        // The group comes from the group choice, not from the size's own type.
        myGroups->setCurrentIndex(myGroups->findData(QStringLiteral("Leinwand")));
        myWidget->setDekoSize(QStringLiteral("50 x 50 cm"));
        QCOMPARE(model->productType(), ETProductType(QStringLiteral("DKQ101")));
    }

    void pageCountSelectsItsEntry()
    {
        openBook(Hardcover, 30);
        // The box is filled by hand so that the positions are known: 30 pages must find "30
        // Seiten" at 2, and 10 pages must go back to 0.
        myPages->clear();
        myPages->addItems({QStringLiteral("10 Seiten"), QStringLiteral("20 Seiten"), QStringLiteral("30 Seiten"),
                           QStringLiteral("40 Seiten")});
        myWidget->checkPagesCount(30);
        QCOMPARE(myPages->currentIndex(), 2);
        myWidget->checkPagesCount(10);
        QCOMPARE(myPages->currentIndex(), 0);
    }

    // Without an editor the panel reaches no document: its choices change
    // nothing, the page still switches.
    void withoutEditorTheChoicesChangeNothing()
    {
        ETPhotoFunModel* model = openDecoration(QStringLiteral("20x30QV"));
        myPages->clear();
        myPages->addItems({QStringLiteral("10 Seiten"), QStringLiteral("20 Seiten")});
        myWidget->productLabel()->setText(QStringLiteral("<b>vorher</b>"));
        // From here to the install() below there is no check on purpose: a failed one would leave
        // the function at once, and the later functions would run without editor access.
        ETEditorAccess::install(nullptr);
        myWidget->setProductType(ETProductType(QStringLiteral("DKQ102")));
        myWidget->setDekoGroup(QStringLiteral("Leinwand"), QVariant(QStringLiteral("Leinwand")));
        myWidget->setDekoSize(QStringLiteral("40 x 60 cm"));
        myWidget->checkPagesCount(20);
        myWidget->updateProductLabel();
        ETPhotoFunEditorAccess::install();
        QCOMPARE(myWidget->pageStack()->currentIndex(), int(ETProductPropertyWidget::DecorationPage));
        QCOMPARE(model->productType(), ETProductType(QStringLiteral("20x30QV")));
        // Adding entries to an empty combo box makes the first one current. With an editor,
        // checkPagesCount(20) would have moved this to 1.
        QCOMPARE(myPages->currentIndex(), 0);
        QCOMPARE(myWidget->productLabel()->text(), QStringLiteral("<b>vorher</b>"));
    }

    // The panel as the user sees it: the book page and the decoration page
    // (pictures in the folder ZELK_SCREENSHOTS names, else a test folder).
    void panelScreenshots()
    {
        QString folder = ZelkTest::screenshotFolder();
        if (folder.isEmpty())
            folder = ZelkTest::makeTempDir(QStringLiteral("shots"));
        myPanel->resize(320, 160);
        myPanel->show();
        // A window that is not yet exposed may not have been laid out or painted, so the pictures
        // wait for it. The short waits before each grab let pending events run after the contents
        // changed.
        QVERIFY(QTest::qWaitForWindowExposed(myPanel.get()));

        ETPhotoFunModel* model = openBook(Hardcover, 20);
        myPages->clear();
        myPages->addItems({QStringLiteral("10 Seiten"), QStringLiteral("20 Seiten"), QStringLiteral("30 Seiten")});
        myWidget->setProductType(model->productType());
        myWidget->checkPagesCount(20);
        QTest::qWait(50);
        // save() returns false when the file cannot be written, so a bad folder fails the test.
        QVERIFY(myPanel->grab().save(folder + QStringLiteral("/p6-productpanel-book.png")));
        QVERIFY(myWidget->productLabel()->isVisible());
        QVERIFY(myWidget->productLabel()->text().startsWith(QStringLiteral("<b>")));

        model = openDecoration(QStringLiteral("40x60QV"));
        myWidget->setProductType(model->productType());
        QTest::qWait(50);
        QVERIFY(myPanel->grab().save(folder + QStringLiteral("/p6-productpanel-deko.png")));
        QCOMPARE(myWidget->pageStack()->currentIndex(), int(ETProductPropertyWidget::DecorationPage));
        // The panel is shared by the whole run, so it is hidden again rather than left on the
        // screen.
        myPanel->hide();
    }
};

ZELK_TEST_MAIN(TestProductPropertyWidget)
#include "tst_productpropertywidget.moc"
