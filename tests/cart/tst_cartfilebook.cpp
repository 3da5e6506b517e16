// A photo book in the cart file: it is saved as a project of its own beside
// "temp.qpt" in the cart folder under a name not yet used, and comes back as
// the same book in the books order.
#include "DemoResources.h"
#include "ZelkTest.h"

#include "ETImageDiskHandling.h"
#include "ETItemPrintFun.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderSaver.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETProductType.h"
#include "ETUndoManager.h"
#include "ETXMLFileReaders.h"

#include <QCoreApplication>
#include <QDomElement>
#include <QEvent>
#include <QPointer>
#include <QUndoStack>

#include <memory>

// One slot carries a single book through the whole round trip: the model makes an orderable item,
// the item becomes an order line, the saver writes it out, and the parsed file is read back into
// the emptied order. The model and item built first stay alive throughout, so the restored line
// can be compared with them.
class TestCartFileBook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!DemoResources::useCopy().isEmpty()); }

    void bookLineSavesItsProjectAndReopens()
    {
        const ETProductType type(QStringLiteral("BKQ6"));
        std::unique_ptr<ETPhotoFunModel> book(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
        QVERIFY(book);
        book->setUp(type, QStringLiteral("normal"));
        // The undo stack belongs to a process-wide instance, so the slot clears it here and again
        // at its end.
        ETUndoManager::instance()->undoStack()->clear();
        std::unique_ptr<ETOrderableItem> item(book->createItem());
        QVERIFY(item);
        auto* bookItem = qobject_cast<ETItemPrintFun*>(item.get());
        QVERIFY(bookItem && bookItem->product());
        ETOrder* books = ETOrderGroup::instance()->orderForProductType(8);
        QVERIFY(books);
        // The order gets a plain pointer while the unique_ptr keeps the item. bookItem is still
        // used after removeAll() below, so emptying the order must not delete it.
        QVERIFY(books->addItem(item.get(), bookItem->product(), 2));

        // A project of an earlier save is kept: the new one gets another name.
        const QDir cartFolder = ETImageDiskHandling::instance()->cartFolder();
        // Taking the name "temp.qpt" before the save forces the saver to pick another; the content
        // is compared afterwards to show that it was not overwritten.
        QVERIFY(ZelkTest::writeFile(cartFolder.absoluteFilePath(QStringLiteral("temp.qpt")), "<fotobook/>"));
        QVERIFY(ETOrderSaver::instance()->saveLastOrder());
        const QDomElement root = readXmlFile(ETOrderSaver::lastOrderFile());
        const QDomElement line = root.firstChildElement(QStringLiteral("printfun"));
        QCOMPARE(line.attribute(QStringLiteral("productname")), QStringLiteral("BKQ6"));
        QCOMPARE(line.attribute(QStringLiteral("count")), QStringLiteral("2"));
        const QFileInfo project(line.attribute(QStringLiteral("savefile")));
        QCOMPARE(project.absoluteDir(), QDir(cartFolder.absolutePath()));
        QVERIFY(project.fileName() != QStringLiteral("temp.qpt"));
        QVERIFY(project.fileName().startsWith(QStringLiteral("temp")));
        QVERIFY(project.exists());
        QCOMPARE(ZelkTest::readFile(cartFolder.absoluteFilePath(QStringLiteral("temp.qpt"))), QByteArray("<fotobook/>"));

        // The parsed root stays in memory, so the order can be emptied first; the one line found
        // later can then only come from readCart().
        books->removeAll();
        // Starting at 0 makes sure that the 8 was set by readCart().
        int productType = 0;
        ETOrderSaver::instance()->readCart(root, &productType);
        QCOMPARE(productType, 8);
        const QList<ETOrderItem*> lines = books->orderItems();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first()->amount(), 2);
        QCOMPARE(lines.first()->product(), bookItem->product());
        auto* restored = qobject_cast<ETItemPrintFun*>(lines.first()->orderableItem());
        QVERIFY(restored && restored->model());
        // The restored line's document is its own: it goes with the line.
        QVERIFY(restored->ownsModel());
        // A QPointer turns null when its object is destroyed, which lets the checks after
        // removeAll() ask whether line item and model are gone.
        QPointer<ETPhotoFunModel> reopened(restored->model());
        QPointer<ETItemPrintFun> restoredItem(restored);
        QCOMPARE(reopened->productType().id(), book->productType().id());
        QCOMPARE(reopened->numberOfPages(), book->numberOfPages());
        books->removeAll();
        // No event loop runs inside a test slot, so objects released with deleteLater() would
        // still exist without this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!restoredItem);
        QVERIFY(!reopened);
        ETUndoManager::instance()->undoStack()->clear();
    }
};

ZELK_TEST_MAIN(TestCartFileBook)
#include "tst_cartfilebook.moc"
