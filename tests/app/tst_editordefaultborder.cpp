// The default frame of new pictures as a user sets it: "Rahmen aktivieren"
// with "Breite in 1/10 mm" 20 and "Schatten aktivieren" on the options page
// "Rahmen und Schatten", then photos dragged from the file manager onto a
// page of a new photo book, into a frame the editor makes at the drop point
// or into the frames of the layout it puts on the page: each picture gets
// the frame as well as the shadow, and the saved project carries it.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "PreferencesDialogSupport.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageList.h"
#include "ETPreferencesBorderAndShadow.h"

#include <QAction>
#include <QGraphicsItem>
#include <QSpinBox>

class TestEditorDefaultBorder : public QObject
{
    Q_OBJECT

    QString m_photos;

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        m_photos = AppTest::writeHolidayPhotos();
        QVERIFY(!m_photos.isEmpty());
        const QString failure =
            PreferencesDialogTest::run(QStringLiteral("Rahmen und Schatten"), [](QWidget* widget) {
                auto* page = qobject_cast<ETPreferencesBorderAndShadow*>(widget);
                if (!page)
                    return;
                if (!page->borderBox()->isChecked())
                    PreferencesDialogTest::clickIndicator(page->borderBox());
                PreferencesDialogTest::type(page->borderWidthBox()->findChild<QLineEdit*>(), QStringLiteral("20"));
                if (!page->shadowBox()->isChecked())
                    PreferencesDialogTest::clickIndicator(page->shadowBox());
            });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // A new book's first spread: two photos dropped onto the left page with
    // "Auto-Layout" on go into the frames of the layout it puts there; with
    // "Auto-Layout" then switched off, a photo dropped onto the right page
    // gets a frame of its own at the drop point.
    void droppedPicturesGetTheDefaultFrame()
    {
        {
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        }
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_COMPARE(ETPhotoFunController::instance()->visiblePages().size(), 2);
        QAction* autoLayout = ETActionRegistry::instance()->getAction(102);
        const ETPhotoFunPageList spread = ETPhotoFunController::instance()->visiblePages();
        ETPhotoFunPage* left = spread.at(0);
        ETPhotoFunPage* right = spread.at(1);

        QVERIFY(autoLayout->isChecked());
        QVERIFY(AppTest::dropPicturesOnMiddle(
            EditorWindow::view(), left, {m_photos + QStringLiteral("/urlaub0.jpg"), m_photos + QStringLiteral("/urlaub1.jpg")}));
        const ETPhotoFunAreaList laidOut = left->areasOnPage(30).filterByType(IMAGEAREA).filterByContent(2);
        QCOMPARE(laidOut.size(), 2);

        // A frame clicked, "Auto-Layout" switched off in the tool bar.
        ETGraphicsPagesView* view = EditorWindow::view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->mapFromScene(laidOut.first()->graphicsItem()->sceneBoundingRect().center()));
        QTRY_VERIFY(EditorWindow::pressToolButton(102));
        QVERIFY(!autoLayout->isChecked());
        QVERIFY(AppTest::dropPictureOnMiddle(view, right, m_photos + QStringLiteral("/urlaub2.jpg")));
        const ETPhotoFunAreaList dropped = right->areasOnPage(30).filterByType(IMAGEAREA).filterByContent(2);
        QCOMPARE(dropped.size(), 1);

        for (ETPhotoFunArea* frame : laidOut + dropped) {
            QCOMPARE(frame->borderWidth(), 20);
            QCOMPARE(frame->borderColor(), QColor(QStringLiteral("#bbbbbb")));
            QCOMPARE(frame->shadow().enabled(), 1);
        }
        AppTest::windowShot(QStringLiteral("default-border"));
    }
};

ZELK_TEST_MAIN(TestEditorDefaultBorder)
#include "tst_editordefaultborder.moc"
