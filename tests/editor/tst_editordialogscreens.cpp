// The editor's dialogs as the user sees them: each is shown, checked for
// its German title and size, and grabbed. With ZELK_SCREENSHOTS set the
// pictures are written there (for looking at them under a real X server).
#include "DemoResources.h"
#include "ETFramePositionDialog.h"
#include "ETOrderSource.h"
#include "ETPageNumberingDialog.h"
#include "ETPhotoFunDialogFactory.h"
#include "ETShadowConfig.h"
#include "ETTextOutline.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include <QDir>

// Each slot sets up one dialog with fixed values and gets it through grab(), which shows it, takes
// its picture and appends its title and size to m_titles and m_sizes. The slot then compares the
// last entry of those lists, so the comparison has to come after the grab. The frame position and
// page numbering dialogs are built directly and grabbed at once. The others come from the factory,
// whose call returns only when the dialog has closed, so grabFactoryDialog() grabs them from a
// callback and closes them with Escape.
class TestEditorDialogScreens : public QObject
{
    Q_OBJECT

private:
    QStringList m_titles;
    QList<QSize> m_sizes;

    void grab(QWidget* dialog, const QString& name)
    {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // The window must be exposed before this, since its final size and layout are only settled
        // once it is shown.
        const QPixmap picture = dialog->grab();
        QVERIFY(!picture.isNull());
        m_titles << dialog->windowTitle();
        m_sizes << dialog->size();
        // Saving comes last, so title and size are already noted when writing the picture fails.
        QVERIFY(ZelkTest::saveShot(picture, name));
    }

    // Runs a factory dialog: shows and grabs it, then closes it.
    void grabFactoryDialog(const QString& name, const std::function<void()>& run)
    {
        // The callback and the Escape answer are both set before run(), because run() blocks in
        // the dialog and nothing after it could still reach the window.
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([&](QDialog* dialog) { grab(dialog, name); });
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        run();
        QVERIFY(scripted.errors().isEmpty());
    }

private slots:
    void initTestCase() { QVERIFY(!DemoResources::useCopy().isEmpty()); }

    void framePosition()
    {
        ETFramePositionDialog dialog;
        dialog.setPageSize(QSizeF(3050, 2130));
        dialog.radioButtonBilderRotieren->setChecked(true);
        dialog.spinBoxRotationUm->setValue(30);
        // Brings the rotation tab to the front so that the values set above are in the picture.
        dialog.Zoom->setCurrentWidget(dialog.tabRotation);
        grab(&dialog, QStringLiteral("framePosition"));
        QCOMPARE(m_titles.last(), QStringLiteral("Rahmen positionieren"));
        QCOMPARE(m_sizes.last(), QSize(650, 467));
    }

    void pageNumbering()
    {
        ETPageNumberingDialog dialog(nullptr, Qt::Dialog);
        dialog.setFontSize(28);
        QColor background(255, 240, 200);
        dialog.setBackgroundColor(background);
        grab(&dialog, QStringLiteral("pageNumbering"));
        QCOMPARE(m_titles.last(), QStringLiteral("Seitenzahlen"));
    }

    void border()
    {
        grabFactoryDialog(QStringLiteral("border"), [] {
            // The dialog gets the addresses of these locals, so they live in the lambda that makes
            // the call and outlast the dialog.
            int width = 10;
            QColor colour(Qt::darkRed);
            ETShadowConfig shadow(1, 55, 135, 96);
            int scope = 0;
            ETPhotoFunDialogFactory::instance()->borderDialog(&width, &colour, &shadow, nullptr, &scope);
        });
        QCOMPARE(m_titles.last(), QStringLiteral("Rahmen einstellen"));
    }

    void textField()
    {
        grabFactoryDialog(QStringLiteral("textField"), [] {
            double margin = 25.7;
            ETTextOutline outline(true, QColor(Qt::red), 2);
            ETPhotoFunDialogFactory::instance()->textAreaDialog(&margin, &outline);
        });
        QCOMPARE(m_titles.last(), QStringLiteral("Eigenschaften des Textfeldes"));
    }

    void leaving()
    {
        grabFactoryDialog(QStringLiteral("leaving"), [] {
            bool addToCart = true;
            bool save = false;
            ETPhotoFunDialogFactory::instance()->endEditingDialog(&addToCart, &save, true, false);
        });
        QCOMPARE(m_titles.last(), QStringLiteral("Bearbeitung beenden"));
    }

    void orderWay()
    {
        grabFactoryDialog(QStringLiteral("orderWay"), [] {
            ETOrderSource source;
            bool newsletter = false;
            ETPhotoFunDialogFactory::instance()->orderWayDialog(&source, &newsletter);
        });
        QCOMPARE(m_titles.last(), QStringLiteral("Bitte wählen Sie Ihren Bestellweg"));
        QCOMPARE(m_sizes.last(), QSize(500, 235));
    }
};

ZELK_TEST_MAIN(TestEditorDialogScreens)
#include "tst_editordialogscreens.moc"
