// The supplements of a photo book on the cart page: the summary offers the
// catalogue's supplements of the book's product type, and its links add a
// supplement once and take it away again.
#include "DemoResources.h"
#include "ZelkTest.h"

#include "ETItemPrintFun.h"
#include "ETOrder.h"
#include "ETOrderDisplayController.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderSummaryBuilder.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETProductType.h"
#include "ETUndoManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QUndoStack>
#include <QUrl>

#include <memory>

class TestOrderSupplements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!DemoResources::useCopy().isEmpty()); }

    // Follows one line of the cart through its whole round: offer shown, supplement added by link,
    // link repeated, supplement removed by link. The numeric id of the order line is what ties the
    // links in the page to the item under test.
    void supplementLinksAddOnceAndRemove()
    {
        const ETProductType type(QStringLiteral("BKQ6"));
        std::unique_ptr<ETPhotoFunModel> book(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
        QVERIFY(book);
        book->setUp(type, QStringLiteral("normal"));
        ETUndoManager::instance()->undoStack()->clear();
        std::unique_ptr<ETOrderableItem> item(book->createItem());
        auto* bookItem = qobject_cast<ETItemPrintFun*>(item.get());
        QVERIFY(bookItem && bookItem->product());
        const QList<ETProductAbstract*> offers = bookItem->supplementOffers();
        QVERIFY(!offers.isEmpty());
        ETOrder* books = ETOrderGroup::instance()->orderForProductType(8);
        QVERIFY(books);
        ETOrderItem* line = books->addItem(item.get(), bookItem->product(), 1);
        QVERIFY(line);
        const QString id = QString::number(line->id());

        // A new builder is made on every call, so each block reflects the supplements as they
        // stand at that moment.
        const auto block = [books]() {
            const std::unique_ptr<ETOrderSummaryBuilder> builder(ETOrderSummaryBuilder::create(books, true));
            return builder->html();
        };
        const QString add = QStringLiteral("<a href=\"#addSupplement-%1-WXG1\">(Hinzufügen)</a>").arg(id);
        const QString remove = QStringLiteral("<a href=\"#removeSupplement-%1-WXG1\">(Entfernen)</a>").arg(id);
        QString html = block();
        QVERIFY2(html.contains(add), qPrintable(html));
        QVERIFY(!html.contains(remove));
        // The gift-wrap class shows its icon.
        QVERIFY(html.contains(QStringLiteral("icon_gift.png\" width=\"60\" height=\"60\">")));

        ETOrderDisplayController* page = ETOrderDisplayController::instance();
        page->followLink(QUrl(QStringLiteral("#addSupplement-%1-WXG1").arg(id)));
        // The same link is followed a second time on purpose: the count has to stay 1 and not
        // climb to 2.
        page->followLink(QUrl(QStringLiteral("#addSupplement-%1-WXG1").arg(id)));
        QCOMPARE(bookItem->supplements().size(), 1);
        // The first offer must be the one the WXG1 link stands for, because value() answers 0 for
        // a supplement that was not added.
        QCOMPARE(bookItem->supplements().value(offers.first()), 1);
        html = block();
        QVERIFY(html.contains(remove));
        QVERIFY(!html.contains(add));

        page->followLink(QUrl(QStringLiteral("#removeSupplement-%1-WXG1").arg(id)));
        QVERIFY(bookItem->supplements().isEmpty());

        // The order lets go of its line while the item and the book still exist; both are
        // destroyed only at the end of this scope.
        books->removeAll();
        // No event loop runs between here and the end of the test, so pending deleteLater() calls
        // are carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

ZELK_TEST_MAIN(TestOrderSupplements)
#include "tst_ordersupplements.moc"
