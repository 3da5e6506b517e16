// The photo-print assistant: the dialog for prints takes the pool and the
// number to choose, the selection tags the best and the prints' controller
// receives them.
#include "AutoBookDialogTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETAutoBookDialog.h"
#include "ETAutoBookDialogProductSettingsFoto.h"
#include "ETAutoBookDialogTabImages.h"
#include "ETAutoPhotoAssistant.h"
#include "ETController.h"
#include "ETImageListModelClustered.h"
#include "ETOrderableItemList.h"

#include <QSpinBox>

namespace {

// The prints' controller as the assistant sees it: records what it is given.
class TstPhotoAssistantReceiver : public ETController
{
public:
    TstPhotoAssistantReceiver()
        : ETController(0, nullptr, "receiver")
    {
    }
    void addList(const ETOrderableItemList& items) override
    {
        ++calls;
        received << items;
    }
    ETOrderableItemList received;
    int calls = 0;
};

} // namespace

class TestAutoPhotoAssistant : public QObject
{
    Q_OBJECT

    ETImageList m_pool;

    // Runs the assistant on the pool with the number to select; the dialog
    // is answered with the button.
    bool run(TstPhotoAssistantReceiver* receiver, int toSelect, const QString& button, ZelkScriptedRequester* scripted)
    {
        scripted->setOnDialog([this, toSelect](QDialog* window) {
            auto* dialog = qobject_cast<ETAutoBookDialog*>(window);
            QVERIFY(dialog);
            dialog->imagesTab()->poolModel()->addImages(m_pool, false);
            auto* prints = qobject_cast<ETAutoBookDialogProductSettingsFoto*>(dialog->productSettings());
            QVERIFY(prints);
            prints->countSpinBox()->setValue(toSelect);
        });
        *scripted << ZelkScriptedRequester::Answer::buttonText(button);
        ETAutoPhotoAssistant assistant(receiver);
        return assistant.start();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(AutoBookDialogTest::useResources());
        m_pool = AutoBookDialogTest::photos(30, QStringLiteral("abzug"));
    }

    void everyPictureWhenAllAreToBeChosen()
    {
        TstPhotoAssistantReceiver receiver;
        ZelkScriptedRequester scripted;
        QVERIFY(run(&receiver, 30, QStringLiteral("Auswahl starten"), &scripted));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.requests().first().className, QStringLiteral("ETAutoBookDialog"));
        QCOMPARE(receiver.calls, 1);
        QCOMPARE(receiver.received, ETImageList::toItemList(m_pool));
    }

    void theTaggedInClusterOrder()
    {
        TstPhotoAssistantReceiver receiver;
        ZelkScriptedRequester scripted;
        QVERIFY(run(&receiver, 10, QStringLiteral("Auswahl starten"), &scripted));
        QVERIFY(scripted.errors().isEmpty());
        QCOMPARE(receiver.calls, 1);
        QCOMPARE(receiver.received.size(), 10);
        // The pool is one series a minute apart: cluster order is capture
        // order, and no picture comes twice.
        int last = -1;
        for (ETOrderableItem* item : receiver.received) {
            const int at = int(ETImageList::toItemList(m_pool).indexOf(item));
            QVERIFY(at > last);
            last = at;
        }
    }

    void cancelledDialogHandsNothing()
    {
        TstPhotoAssistantReceiver receiver;
        ZelkScriptedRequester scripted;
        QVERIFY(!run(&receiver, 10, QStringLiteral("Abbrechen"), &scripted));
        QCOMPARE(receiver.calls, 0);
        // No progress window was opened.
        QCOMPARE(scripted.progressQueries(), 0);
    }
};

ZELK_TEST_MAIN(TestAutoPhotoAssistant)
#include "tst_autophotoassistant.moc"
