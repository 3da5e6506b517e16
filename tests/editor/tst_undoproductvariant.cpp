// A gift's variant as a step of the history: one entry "Produktvariante
// ändern" that undo gives back and redo makes again, each telling the views
// once. A gift that went before its step is undone is left alone.
#include "../model/DocumentTestSupport.h"

#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunModelGift.h"
#include "ETProductType.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"
#include "ZelkTest.h"

#include <QSignalSpy>

#include <memory>

namespace {

// The starting variant is set on the model itself, before a test attaches a spy or uses the undo
// manager, so it shows up neither in the history nor among the counted signals.
std::unique_ptr<ETPhotoFunModel> undoProductVariantMug(const QString& variant)
{
    std::unique_ptr<ETPhotoFunModel> mug(
        ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(QStringLiteral("ZGE011"), 200)));
    mug->setProductVariant(variant);
    return mug;
}

} // namespace

class TestUndoProductVariant : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty()); }
    // The undo manager is one shared instance, so an entry left behind by one test would break the
    // next one's check that the stack holds exactly one.
    void cleanup() { ETUndoManager::instance()->undoStack()->clear(); }

    void oneEntryUndoneAndRedone()
    {
        std::unique_ptr<ETPhotoFunModel> mug = undoProductVariantMug(QStringLiteral("11"));
        auto* gift = qobject_cast<ETPhotoFunModelGift*>(mug.get());
        QVERIFY(gift);
        QSignalSpy told(gift, &ETPhotoFunModelGift::productVariantChanged);
        ETUndoStack* stack = ETUndoManager::instance()->undoStack();

        QVERIFY(ETUndoManager::instance()->setProductVariant(mug.get(), QStringLiteral("41")) != 0);
        QCOMPARE(mug->productVariant(), QStringLiteral("41"));
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->text(0), QStringLiteral("Produktvariante ändern"));
        stack->undo();
        QCOMPARE(mug->productVariant(), QStringLiteral("11"));
        stack->redo();
        QCOMPARE(mug->productVariant(), QStringLiteral("41"));
        // The three signals are the set to "41", the undo to "11" and the redo to "41". Index 1 is
        // therefore the undo, and the first argument carries the variant now in force.
        QCOMPARE(told.count(), 3);
        QCOMPARE(told.at(1).at(0).toString(), QStringLiteral("11"));
    }

    void aGiftGoneIsLeftAlone()
    {
        std::unique_ptr<ETPhotoFunModel> mug = undoProductVariantMug(QStringLiteral("11"));
        QVERIFY(ETUndoManager::instance()->setProductVariant(mug.get(), QStringLiteral("21")) != 0);
        // The history outlives its gift here, so undo and redo run with their target already
        // deleted. The count stays 1 because stepping back and forth moves within the stack and
        // removes nothing.
        mug.reset();
        ETUndoStack* stack = ETUndoManager::instance()->undoStack();
        stack->undo();
        stack->redo();
        QCOMPARE(stack->count(), 1);
    }
};

ZELK_TEST_MAIN(TestUndoProductVariant)
#include "tst_undoproductvariant.moc"
