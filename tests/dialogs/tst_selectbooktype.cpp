#include "DemoResources.h"
#include "ZelkTest.h"

#include "ETAppearanceConfig.h"
#include "ETEditorAccess.h"
#include "ETFotoBookBindingSelection.h"
#include "ETKeyAccountTexts.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETSelectBookTypeDialog.h"
#include "ETTheme.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

// The choice of a photo book's binding among the types its theme allows.
// Demo photo books: 7 (soft cover, binding 4) and 18 (booklet, binding 256)
// share format and size; 6 has no other type.
class TestSelectBookType : public QObject
{
    Q_OBJECT

    // Opens a new book of type 7 in the editor, its theme allowing the
    // bindings of the mask.
    static void openBookWithBindings(int mask)
    {
        ETPhotoFunModel* model = ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(7));
        ETTheme theme = model->theme();
        theme.setBindings(mask);
        model->setTheme(theme);
        ETPhotoFunController::instance()->setModel(model);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
    }

    void cleanup() { ETPhotoFunController::instance()->setModel(nullptr); }

    void choice_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("choice");
        QTest::newRow("two bindings") << 7 << 0x7FF << true;
        QTest::newRow("one type of that format") << 8 << 0x7FF << false;
        QTest::newRow("a second binding of that format") << 6 << 0x7FF << true;
        QTest::newRow("the theme allows one binding") << 7 << 4 << false;
        QTest::newRow("the theme allows both") << 7 << (4 | 256) << true;
    }
    void choice()
    {
        QFETCH(int, type);
        QFETCH(int, mask);
        QFETCH(bool, choice);
        openBookWithBindings(mask);
        QCOMPARE(ETPhotoFunController::instance()->theme().bindings(), mask);
        ETSelectBookTypeDialog dialog{ETProductType(type)};
        QCOMPARE(dialog.hasChoice(), choice);
    }

    void withoutADocumentEveryBindingCounts()
    {
        QCOMPARE(ETPhotoFunController::instance()->theme().bindings(), ETTheme().bindings());
        ETSelectBookTypeDialog dialog{ETProductType(7)};
        QVERIFY(dialog.hasChoice());
    }

    // The dialog asks the installed editor access for the theme: without
    // one, even a book open in the editor limits no binding.
    void withoutAnEditorEveryBindingCounts()
    {
        openBookWithBindings(4);
        ETEditorAccess* editor = ETEditorAccess::installed();
        QVERIFY(editor);
        QVERIFY(!ETSelectBookTypeDialog(ETProductType(7)).hasChoice());
        ETEditorAccess::install(nullptr);
        const bool choice = ETSelectBookTypeDialog(ETProductType(7)).hasChoice();
        ETEditorAccess::install(editor);
        QVERIFY(choice);
    }

    void dialog()
    {
        ETSelectBookTypeDialog dialog{ETProductType(7)};
        QCOMPARE(dialog.windowTitle(), ETKeyAccountTexts::instance()->text(4));
        QVERIFY(!dialog.windowTitle().isEmpty());
        QVERIFY(!dialog.parent());
        QCOMPARE(dialog.windowFlags() & (Qt::Dialog | Qt::WindowTitleHint), Qt::Dialog | Qt::WindowTitleHint);
        // "Ok" always before "Abbrechen", whatever the other dialogs do.
        auto* row = qobject_cast<QHBoxLayout*>(dialog.okButton()->parentWidget()->layout());
        QVERIFY(row);
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("Ok"));
        QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Abbrechen"));
        QVERIFY(row->indexOf(dialog.okButton()) < row->indexOf(dialog.cancelButton()));
        QVERIFY(row->itemAt(0)->spacerItem());

        const QList<QAbstractButton*> buttons = dialog.bindingSelection()->buttonGroup()->buttons();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(dialog.selectedProductType().id(), 7);
        for (QAbstractButton* button : buttons) {
            if (!button->isChecked())
                button->click();
        }
        QCOMPARE(dialog.selectedProductType().id(), 18);
        dialog.okButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

ZELK_TEST_MAIN(TestSelectBookType)
#include "tst_selectbooktype.moc"
