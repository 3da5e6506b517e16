// The prints mode's grid of cart lines: the list model over one order's
// lines (rows, data, bulk changes, dropped pictures, edited pictures) and
// the view that takes drops.
#include "CartTestSupport.h"
#include "ETCartNavigation.h"
#include "ETCartPrintsAccess.h"
#include "ETCartSlideshowAccess.h"
#include "ETCartViewerAccess.h"
#include "ETImage.h"
#include "ETItemDVD.h"
#include "ETMetaData.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderListModel.h"
#include "ETOrderListView.h"
#include "ETProductRegistry.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

#include <memory>

namespace {

// Key account of the order that the model shows in these tests.
constexpr int OrderListPremium = 7001;
// Key account of a second order, watched to see that a refused product does not end up there
// instead.
constexpr int OrderListBooks = 7008;

// A drag over the view's cells that ends in a drop; whether the drop was
// accepted.
bool orderListDrop(QWidget* viewport, QMimeData* data)
{
    // The point is in the viewport's coordinates, near its top left corner, and is valid even
    // while the model has no rows.
    return ZelkTest::dropOnto(viewport, QPoint(10, 10), data);
}

// The prints mode and the photo viewer as the test sets them.
class OrderListAccess : public ETCartPrintsAccess, public ETCartViewerAccess
{
public:
    // These answers are read from the public members at each call, so a test changes the prints
    // mode's choice by assigning to them, even after the model was set up.
    ETProductAbstract* printsProduct() override { return product; }
    int printsAmount() override { return amount; }
    int printsCropType() override { return cropType; }
    QImage editPicture(ETImage* picture) override
    {
        // Noted before answering, so a test can see that the editor was asked even when the answer
        // is a null image.
        edited.append(picture);
        return editedImage;
    }

    ETProductAbstract* product = nullptr;
    int amount = 1;
    int cropType = 1;
    // Left null, it stands for an editing session that brought no new picture.
    QImage editedImage;
    QList<ETImage*> edited;
};

} // namespace

// One OrderListAccess plays both the prints mode and the viewer for all tests. init puts its
// answers back before each test and cleanup empties the orders, so a test sets only what it wants
// to differ.
class TestOrderListModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<ETImage> m_picture;
    std::unique_ptr<ETImage> m_otherPicture;
    QString m_photoPath;
    // The seams hold a pointer to this member, so it stays installed only between initTestCase and
    // cleanupTestCase.
    OrderListAccess m_access;

private slots:
    void initTestCase()
    {
        QVERIFY(CartTest::setUpLineResources());
        m_photoPath = CartTest::writePhoto(QStringLiteral("a.jpg"));
        const QString photoB = CartTest::writePhoto(QStringLiteral("b.jpg"));
        QVERIFY(!m_photoPath.isEmpty() && !photoB.isEmpty());
        m_picture = std::make_unique<ETImage>(QFileInfo(m_photoPath));
        m_otherPicture = std::make_unique<ETImage>(QFileInfo(photoB));
        QVERIFY(CartTest::article(1130) && CartTest::article(1500) && CartTest::article(8700));
        // The same object is installed twice, each time converted to the interface that the seam
        // expects.
        ETCartPrintsAccess::install(&m_access);
        ETCartViewerAccess::install(&m_access);
    }

    void cleanupTestCase()
    {
        // Taken out while the object still exists, so neither seam keeps a pointer to it once the
        // test object is gone.
        ETCartPrintsAccess::install(nullptr);
        ETCartViewerAccess::install(nullptr);
    }

    // Without the program's parts above the cart its seams answer: no
    // slideshow, no product (amount and cropping 1), no edited picture, no
    // way out, no order-way answer and no wizard (-1).
    void seamsWithoutTheProgram()
    {
        ETCartPrintsAccess::install(nullptr);
        ETCartViewerAccess::install(nullptr);
        ETCartPrintsAccess* prints = ETCartPrintsAccess::instance();
        ETCartViewerAccess* viewer = ETCartViewerAccess::instance();
        // All answers are collected before anything is checked. A failing check returns from the
        // function at once, and the seams would then stay empty for the tests that follow.
        const QList<int> answers{prints->printsAmount(), prints->printsCropType(), viewer->editedPictureEffect(),
                                 int(ETCartNavigation::instance()->orderWayDialog(nullptr)),
                                 ETCartNavigation::instance()->runOrderWizard()};
        const bool none = !ETCartSlideshowAccess::instance()->currentSlideshow() && !prints->printsProduct()
            && viewer->editPicture(m_picture.get()).isNull();
        // Put back before the first check, for the same reason.
        ETCartPrintsAccess::install(&m_access);
        ETCartViewerAccess::install(&m_access);
        QVERIFY(none);
        // In the order collected above: amount, cropping, picture effect, order way, wizard. The
        // parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(answers, (QList<int>{1, 1, 0, 0, -1}));
        QCOMPARE(ETCartPrintsAccess::instance(), static_cast<ETCartPrintsAccess*>(&m_access));
    }

    void init()
    {
        // Runs before every test function and every data row, so a value set by one row does not
        // reach the next.
        m_access.product = CartTest::article(1130);
        m_access.amount = 1;
        m_access.cropType = 1;
        m_access.editedImage = QImage();
        m_access.edited.clear();
    }

    void cleanup()
    {
        // The models are locals of the tests and already gone by now, so the lines are removed
        // without anyone watching.
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void rowsAreTheOrdersLines()
    {
        ETOrderListModel model;
        // Checks the model's consistency whenever it signals a change and reports a breach as a
        // test failure. It is attached while the model is empty, so it sees every later step.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        ETOrder* premium = CartTest::order(OrderListPremium);
        // One line is added before setOrder and one after it, so the model has to read what is
        // there and also follow what comes later.
        ETOrderItem* first = premium->addItem(m_picture.get(), CartTest::article(1130), 3);
        model.setOrder(premium);
        ETOrderItem* second = premium->addItem(m_otherPicture.get(), CartTest::article(1131), 1);
        QVERIFY(first && second);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.orderItem(model.index(1)), second);
        QCOMPARE(model.data(model.index(0), ETOrderListModel::AmountRole), QVariant(3u));
        QCOMPARE(model.data(model.index(0), ETOrderListModel::ProductNameRole).toString(), QStringLiteral("13x20 premium"));
        QCOMPARE(model.data(model.index(0), ETOrderListModel::OrderItemRole).value<ETOrderItem*>(), first);
        // The size before any call of resizeIcons.
        QCOMPARE(model.data(model.index(0), Qt::SizeHintRole).toSize(), QSize(100, 100));
        QVERIFY(!model.data(model.index(0), Qt::DecorationRole).value<QImage>().isNull());
        QCOMPARE(model.flags(model.index(0)), Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
        // The cards are painted by the delegate, so the model offers no display text.
        QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
        // The result follows the order of the indexes passed in, not that of the rows.
        QCOMPARE(model.orderItems({model.index(1), model.index(0)}), (QList<ETOrderItem*>{second, first}));
    }

    void resizedIconsResetTheModel()
    {
        ETOrderListModel model;
        model.setOrder(CartTest::order(OrderListPremium));
        QVERIFY(CartTest::order(OrderListPremium)->addItem(m_picture.get(), CartTest::article(1130), 1));
        // Made after the line was added, so it counts the reset from resizeIcons alone.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.resizeIcons(150);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.data(model.index(0), Qt::SizeHintRole).toSize(), QSize(150, 150));
    }

    void dvdLineIsARowWithoutData()
    {
        ETItemDVD dvd;
        dvd.addImage(m_picture.get(), 0);
        ETOrderListModel model;
        model.setOrder(CartTest::order(OrderListPremium));
        QVERIFY(CartTest::order(OrderListPremium)->addItem(&dvd, CartTest::article(1500), 1));
        QCOMPARE(model.rowCount(), 1);
        // The DVD's line counts as a row, but each of these roles has to answer with an invalid
        // value, including the size hint that a picture's line has.
        for (int role : {int(Qt::DecorationRole), int(Qt::ToolTipRole), int(Qt::SizeHintRole), 64, 65, 66})
            QVERIFY2(!model.data(model.index(0), role).isValid(), qPrintable(QString::number(role)));
        // Done here rather than left to cleanup, because the DVD is a local and the line must be
        // gone before it is destroyed.
        CartTest::order(OrderListPremium)->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void addedPicturesTakeThePrintsModesChoice_data()
    {
        QTest::addColumn<int>("article");
        QTest::addColumn<int>("rows");
        QTest::newRow("the order's product") << 1130 << 2;
        QTest::newRow("a product the order refuses") << 8700 << 0;
        // 0 stands for no product at all and is turned into a null pointer in the test.
        QTest::newRow("no current product") << 0 << 0;
    }
    void addedPicturesTakeThePrintsModesChoice()
    {
        QFETCH(int, article);
        QFETCH(int, rows);
        m_access.product = article ? CartTest::article(article) : nullptr;
        // Amount 4 and cropping 2 differ from the 1 and 1 set in init, so lines that ignored the
        // prints mode would be noticed.
        m_access.amount = 4;
        m_access.cropType = 2;
        ETOrderListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        ETOrder* premium = CartTest::order(OrderListPremium);
        model.setOrder(premium);
        model.addImages(ETImageList{m_picture.get(), m_otherPicture.get()});
        QCOMPARE(model.rowCount(), rows);
        // The order is asked as well as the model, so the rows are matched by real lines: two for
        // 1130, none for the other cases.
        QCOMPARE(premium->count(), rows);
        QVERIFY(CartTest::order(OrderListBooks)->count() == 0);
        for (const ETOrderItem* line : premium->orderItems()) {
            QCOMPARE(line->amount(), 4);
            QCOMPARE(line->cropping(), 2);
        }
    }

    void dropWithoutCurrentProductAddsNothing()
    {
        // Overrides the article set by init, so the first drop meets a prints mode without a
        // choice.
        m_access.product = nullptr;
        ETOrderListModel model;
        model.setOrder(CartTest::order(OrderListPremium));
        ETOrderListView view;
        view.setModel(&model);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_photoPath)});
        // The drop is accepted even though it adds nothing; the row count below tells the two
        // cases apart, not the return value.
        QVERIFY(orderListDrop(view.viewport(), &data));
        QCOMPARE(model.rowCount(), 0);
        // With a product the same drop adds a line.
        m_access.product = CartTest::article(1130);
        QVERIFY(orderListDrop(view.viewport(), &data));
        QCOMPARE(model.rowCount(), 1);
    }

    void bulkChangesAnnounceOnce()
    {
        ETOrderListModel model;
        ETOrder* premium = CartTest::order(OrderListPremium);
        model.setOrder(premium);
        ETOrderItem* first = premium->addItem(m_picture.get(), CartTest::article(1130), 1);
        ETOrderItem* second = premium->addItem(m_otherPicture.get(), CartTest::article(1130), 1);
        QVERIFY(first && second);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // An empty selection has to stay silent, since there is no range of rows to announce.
        model.setAmount({}, 7);
        QCOMPARE(changed.count(), 0);
        model.setAmount({first, second}, 7);
        QCOMPARE(first->amount(), 7);
        QCOMPARE(second->amount(), 7);
        // The lines' own announcements each cover every row, and the bulk
        // change adds one more.
        QVERIFY(changed.count() >= 1);
        // The arguments of dataChanged are the first and the last index. The final announcement
        // spans rows 0 to 1, both changed lines; the check above keeps last() from being called on
        // an empty spy.
        QCOMPARE(changed.last().at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.last().at(1).toModelIndex().row(), 1);
    }

    void removingTheOnlyLineLeavesNoRows()
    {
        ETOrderListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        ETOrder* premium = CartTest::order(OrderListPremium);
        model.setOrder(premium);
        ETOrderItem* line = premium->addItem(m_picture.get(), CartTest::article(1130), 1);
        QVERIFY(line);
        // Set up after the line was added, so the one reset counted is that of the removal.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // The line pointer is not used after this call, as the line no longer belongs to the
        // order.
        model.removeOrderItems({line});
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(premium->count(), 0);
    }

    void editedPictureReplacesTheLinesPicture()
    {
        ETOrderListModel model;
        ETOrder* premium = CartTest::order(OrderListPremium);
        model.setOrder(premium);
        ETOrderItem* line = premium->addItem(m_picture.get(), CartTest::article(1130), 1);
        QVERIFY(line);

        // Nothing edited: the line keeps its picture.
        model.editPicture(model.index(0));
        // The viewer was asked for the line's picture and answered with the null image from init,
        // which leaves the line as it was.
        QCOMPARE(m_access.edited, (QList<ETImage*>{m_picture.get()}));
        QCOMPARE(line->orderableItem(), m_picture.get());

        QImage edited(64, 48, QImage::Format_RGB32);
        edited.fill(Qt::darkRed);
        // From now on the viewer hands back this image, so the same call takes the other path.
        m_access.editedImage = edited;
        model.editPicture(model.index(0));
        // The line holds its item by the general type, and the cast gives null if the replacement
        // were not a picture.
        auto* replacement = qobject_cast<ETImage*>(line->orderableItem());
        QVERIFY(replacement);
        QVERIFY(replacement != m_picture.get());
        QVERIFY(replacement->metaData());
        // The new picture's metadata has to describe the edited image, 64 × 48, and not the file
        // it came from.
        QCOMPARE(replacement->metaData()->size(), QSize(64, 48));
        // In EXIF, orientation 1 means the pixels are already upright, so the edited image is not
        // turned again.
        QCOMPARE(replacement->metaData()->intValue(ETMetaData::Orientation), 1);
        // The edited picture is the one in the cart now.
        QCOMPARE(ETOrder::orderCount(replacement), 1);
        QCOMPARE(ETOrder::orderCount(m_picture.get()), 0);
    }
};

ZELK_TEST_MAIN(TestOrderListModel)
#include "tst_orderlistmodel.moc"
