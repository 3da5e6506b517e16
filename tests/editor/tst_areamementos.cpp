// Snapshots that real areas and documents make of themselves: when two
// compare equal, the relative offset comparison, the kind flags and the
// text map of a picture area.
#include "UndoTestSupport.h"

#include "ETMementoImage.h"
#include "ETMementoPageListModel.h"

#include <memory>

using namespace UndoTestSupport;

namespace {

// Builds a picture snapshot without area, page or picture. Since the remaining arguments are
// fixed, two of them made with the default zoom and shadow can differ only in their offset, which
// is what the offset test compares.
std::unique_ptr<ETMementoImage> imageMemento(const QPointF& offset, double zoom = 1.0,
                                             const ETShadowConfig& shadow = ETShadowConfig(1, 50, 135, 96))
{
    return std::make_unique<ETMementoImage>(nullptr, ETPhotoFunPosition(), nullptr, 1, 0, nullptr, offset, zoom, 1,
                                            nullptr, QString(), shadow);
}

} // namespace

class TestAreaMementos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty()); }

    void clipartSnapshotsCompareByState()
    {
        Book book;
        // createMemento() hands its result to the caller, so the snapshot goes straight into a
        // unique_ptr.
        std::unique_ptr<ETMementoArea> first(book.clipart->createMemento());
        std::unique_ptr<ETMementoArea> second(book.clipart->createMemento());
        QVERIFY(first->equals(second.get()));
        book.clipart->moveBy(QPoint(10, 0));
        std::unique_ptr<ETMementoArea> moved(book.clipart->createMemento());
        QVERIFY(!first->equals(moved.get()));
        QCOMPARE(first->toMap().value("CONTENT"), QStringLiteral("herz"));
    }

    // The comparison goes by identity: two snapshots of an unchanged page list count as different,
    // while a snapshot equals itself. Code that looks for changes cannot rely on equals() here.
    void pageListSnapshotsNeverCompareEqual()
    {
        Book book;
        std::unique_ptr<ETMementoPageListModel> first(book.model->pageListModel()->createMemento());
        std::unique_ptr<ETMementoPageListModel> second(book.model->pageListModel()->createMemento());
        QVERIFY(!first->equals(second.get()));
        QVERIFY(first->equals(first.get()));
    }

    // The allowed difference grows with the values: 1e-10 on 1000 is 1e-13 relative and passes,
    // 1e-8 on 1000 is 1e-11 and does not. Next to zero there is no slack, so even 1e-300 counts as
    // a difference.
    void offsetsCompareRelatively_data()
    {
        QTest::addColumn<QPointF>("left");
        QTest::addColumn<QPointF>("right");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same") << QPointF(-12.5, 3.25) << QPointF(-12.5, 3.25) << true;
        QTest::newRow("within 1e-12 relative") << QPointF(1000.0, 2.0) << QPointF(1000.0 + 1e-10, 2.0) << true;
        QTest::newRow("beyond 1e-12 relative") << QPointF(1000.0, 2.0) << QPointF(1000.0 + 1e-8, 2.0) << false;
        QTest::newRow("zero and zero") << QPointF(0.0, 0.0) << QPointF(0.0, 0.0) << true;
        QTest::newRow("zero and tiny") << QPointF(0.0, 0.0) << QPointF(1e-300, 0.0) << false;
    }
    void offsetsCompareRelatively()
    {
        QFETCH(QPointF, left);
        QFETCH(QPointF, right);
        QFETCH(bool, equal);
        QCOMPARE(imageMemento(left)->equals(imageMemento(right).get()), equal);
        // Compared in both directions, because the result must not depend on which snapshot is
        // asked.
        QCOMPARE(imageMemento(right)->equals(imageMemento(left).get()), equal);
    }

    // Eight types times eight flags, each a power of two, give 64 rows; a snapshot has the flag of
    // its own type and no other, so just the 8 rows with equal numbers expect true.
    void kindFlags_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("has");
        for (int type = 1; type <= 128; type <<= 1) {
            for (int flag = 1; flag <= 128; flag <<= 1)
                QTest::addRow("%d/%d", type, flag) << type << flag << (type == flag);
        }
    }
    void kindFlags()
    {
        QFETCH(int, type);
        QFETCH(int, flag);
        QFETCH(bool, has);
        Book book;
        Calendar calendar;
        std::unique_ptr<ETMemento> memento;
        // The type tells who makes the snapshot: 1 is the plain base class, while 16, 64 and 128
        // are documents of a book, a calendar and a gift, which have a type apiece.
        switch (type) {
        case 1: memento = std::make_unique<ETMemento>(); break;
        case 2: memento.reset(book.pictureArea->createMemento()); break;
        case 4: memento.reset(book.page(3)->createMemento()); break;
        case 8: memento.reset(book.page(3)->buddies()->createMemento()); break;
        case 16: memento.reset(book.model->createMemento()); break;
        case 32: memento.reset(book.model->pageListModel()->createMemento()); break;
        case 64: memento.reset(calendar.model->createMemento()); break;
        // The document is a temporary that ends with this statement, while the snapshot lives on;
        // afterwards just its kind is asked.
        case 128: memento.reset(DocumentTestSupport::document(200)->createMemento()); break;
        }
        QVERIFY(memento);
        QCOMPARE(memento->type(), type);
        QCOMPARE(memento->hasType(flag), has);
        // Bit 256 is the type of none of these snapshots, so adding it must change nothing: type 4
        // asked for 4 | 256 is still true, for 8 | 256 still false.
        QCOMPARE(memento->hasType(flag | 256), has);
        QCOMPARE(memento->isAreaMemento(), type == 2);
        QCOMPARE(memento->isPageMemento(), type == 4);
        QCOMPARE(memento->isPageBundleMemento(), type == 8);
        QCOMPARE(memento->isPageListModelMemento(), type == 32);
    }

    // Numbers are written with six significant digits and no trailing zeros: 1.23456789 becomes
    // 1.23457, -1/3 becomes -0.333333 and 12.0 becomes 12.
    void pictureTextMap()
    {
        auto memento = imageMemento(QPointF(-1.0 / 3.0, 12.0), 1.23456789);
        memento->setBorderColor(QColor(1, 2, 255));
        const QMap<QString, QString> map = memento->toMap();
        QCOMPARE(map.value("PHOTO_ZOOM_FACTOR"), QStringLiteral("1.23457"));
        QCOMPARE(map.value("PHOTO_TOP_LEFT_X"), QStringLiteral("-0.333333"));
        QCOMPARE(map.value("PHOTO_TOP_LEFT_Y"), QStringLiteral("12"));
        QCOMPARE(map.value("SHADOW_CONFIG"), QStringLiteral("1_50_135_96"));
        QCOMPARE(map.value("BORDER_COLOR"), QStringLiteral("#0102ff"));
        QCOMPARE(map.value("USE_ABK"), QStringLiteral("1"));
        QCOMPARE(map.value("FADING"), QString());
    }

    void mapOfAnAreaOnTheRightPage()
    {
        Book book;
        ETPhotoFunPage* right = book.page(4);
        QCOMPARE(right->buddies()->firstPage(), book.page(3));
        std::unique_ptr<ETMementoArea> memento(book.clipart->createMemento());
        const QMap<QString, QString> map = memento->toMap();
        const QRect rect = book.clipart->position().rect();
        // QRect::right() is left + width - 1, hence the + 1: left 200 and width 400 give right
        // 599, and 599 - 200 + 1 = 400.
        QCOMPARE(map.value("WIDTH"), QString::number(rect.right() - rect.left() + 1));
        QCOMPARE(map.value("HEIGHT"), QString::number(rect.bottom() - rect.top() + 1));
        QCOMPARE(map.value("CENTER_X"),
                 QString::number(book.clipart->position().toFirstBuddyCoordinates().rect().center().x()));
        // The clipart lies on the right page: its centre in first-page terms lies beyond the left page.
        QVERIFY(map.value("CENTER_X").toInt() > book.page(3)->usableSize().width());
    }
};

ZELK_TEST_MAIN(TestAreaMementos)
#include "tst_areamementos.moc"
