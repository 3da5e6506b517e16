/*
 * Checks what ETFactory and ETRoot build for a window: buttons, a checkbox, picture labels and
 * coloured backgrounds. initTestCase first fills a temporary resource folder with two pictures and
 * an appearance.xml and loads it, and the later picture and colour checks depend on those values.
 * Signal wiring is measured with a receiver that counts clicks, and button creation with a
 * subclass that logs a request before passing it on to the real button factory. The installed
 * button factory is shared state, so the test that swaps it also puts the default back.
 */
#include "ZelkTest.h"
#include "ETButtonImageSet.h"

#include "ETAppearanceConfig.h"
#include "ETCheckBox.h"
#include "ETController.h"
#include "ETDialogHeader.h"
#include "ETFactory.h"
#include "ETFactoryButtons.h"
#include "ETPlatformIndependent.h"
#include "ETPushButton.h"
#include "ETRoot.h"

#include <QAction>
#include <QButtonGroup>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QToolButton>

// Counts the clicks that reach it through slot signatures.
class ClickReceiver : public ETController
{
    Q_OBJECT
public:
    ClickReceiver()
        : ETController(0, nullptr, "receiver")
    {
    }
    int clicks = 0;
public slots:
    // Connections find this slot by its text signature, SLOT(clicked()). Renaming it or adding a
    // parameter would still compile, but the connection would fail at run time and the count would
    // stay at 0.
    void clicked() { ++clicks; }
};

namespace {

// The program's buttons, counting what it is asked to make.
class FactoryBasesCountingButtons : public ETFactoryButtons
{
public:
    // Requests in the order they arrive, written as "push Los", "special help" or a bare "tool".
    // The list is compared as a whole, so the order of the calls matters too.
    QStringList made;

    // Logs first and then calls the base class, so the caller still gets a real, clickable button.
    QPushButton* createPushButton(const QString& text, QWidget* parent) override
    {
        made << QStringLiteral("push ") + text;
        return ETFactoryButtons::createPushButton(text, parent);
    }
    // The request carries no text, so the entry cannot tell one tool button from another. The
    // caller sets the text later on the button it gets back.
    QToolButton* createToolButton(QWidget* parent) override
    {
        made << QStringLiteral("tool");
        return ETFactoryButtons::createToolButton(parent);
    }
    ETPushButton* createSpecialPushButton(QWidget* parent, const QString& imageName) override
    {
        made << QStringLiteral("special ") + imageName;
        return ETFactoryButtons::createSpecialPushButton(parent, imageName);
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase before the
// tests. Widgets get a parent on the stack, which deletes them when the test returns.
class TestFactoryBases : public QObject
{
    Q_OBJECT

    QString m_resources;

    static QImage filled(const QSize& size, const QColor& color)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        return image;
    }

private slots:
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        // The folders are set before load() at the end of this function, and appearance.xml has to
        // be written before it as well, since load() reads the file.
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        QVERIFY(QDir().mkpath(m_resources + QStringLiteral("/icons/head/buttons")));
        // The file name belongs to the image name "help" that is later passed to
        // createSpecialPushButton; without this picture the button's normal image would be null.
        QVERIFY(filled(QSize(24, 18), Qt::red).save(m_resources + QStringLiteral("/icons/head/buttons/help_normal.png")));
        QVERIFY(filled(QSize(30, 20), Qt::blue).save(m_resources + QStringLiteral("/icons/logo.png")));
        // The gradient runs from pure red to pure blue, so one channel is enough to tell its ends
        // apart. The role "inner" has three different channels, which would show up a swapped
        // pair.
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/appearance.xml"),
                                    "<appearance><colors>"
                                    "<config role=\"default-gradient-start\" color=\"#ff0000\"/>"
                                    "<config role=\"default-gradient-end\" color=\"#0000ff\"/>"
                                    "<config role=\"inner\" color=\"#123456\"/>"
                                    "</colors></appearance>"));
        ETAppearanceConfig::instance()->load();
    }

    void init() { ZelkTest::failOnDeadConnections(); }

    void okAcceptsOnReturnCancelRejects()
    {
        ETFactory factory(nullptr);
        QDialog dialog;
        auto* layout = new QHBoxLayout(&dialog);
        // Cancel is created and laid out before OK on purpose: QDialog falls back to the first
        // auto-default button when none is set, so OK can be the default here only if the factory
        // made it so.
        QPushButton* cancel = factory.createCancelButton(&dialog);
        QPushButton* ok = factory.createOkButton(&dialog);
        layout->addWidget(cancel);
        layout->addWidget(ok);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
        QVERIFY(ok->isDefault());
        QVERIFY(!cancel->isDefault());

        QSignalSpy accepted(&dialog, &QDialog::accepted);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The key goes to the dialog and not to a button; QDialog answers Return by clicking its
        // default button, which ties this step to the isDefault() checks above.
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Accepting has hidden the dialog, so it is shown again before the same object is taken
        // through the reject path.
        dialog.show();
        cancel->click();
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void groupButtonsAreExclusive()
    {
        ETFactory factory(nullptr);
        ClickReceiver receiver;
        QWidget parent;
        std::unique_ptr<QButtonGroup> group(factory.createButtonGroup());
        QVERIFY(group->exclusive());
        // Without a parent the group has a single owner, the unique_ptr above.
        QVERIFY(!group->parent());
        QPushButton* matt = factory.createGroupButton(QStringLiteral("Matt"), &parent, &receiver, SLOT(clicked()),
                                                      group.get());
        QPushButton* glanz = factory.createGroupButton(QStringLiteral("Glanz"), &parent, &receiver, SLOT(clicked()),
                                                       group.get());
        QVERIFY(matt->isCheckable() && glanz->isCheckable());
        matt->click();
        QVERIFY(matt->isChecked());
        // Checking the second button unchecks the first through the group. That emits no clicked()
        // for the first one, so two clicks give a count of exactly 2.
        glanz->click();
        QVERIFY(glanz->isChecked());
        QVERIFY(!matt->isChecked());
        QCOMPARE(receiver.clicks, 2);
    }

    void buttonsReachTheirReceivers()
    {
        ETFactory factory(nullptr);
        ClickReceiver receiver;
        QWidget parent;
        QPushButton* push = factory.createButton(QStringLiteral("Los"), &parent, &receiver, SLOT(clicked()),
                                                 QKeySequence(Qt::Key_F5));
        QCOMPARE(push->shortcut(), QKeySequence(Qt::Key_F5));
        push->click();
        QToolButton* tool = factory.createToolButton(QStringLiteral("Werkzeug"), &parent, &receiver,
                                                     SLOT(clicked()), QKeySequence());
        QCOMPARE(tool->text(), QStringLiteral("Werkzeug"));
        // An empty key sequence leaves the button without a shortcut.
        QVERIFY(tool->shortcut().isEmpty());
        tool->click();
        QRadioButton* radio = factory.createRadioButton(QStringLiteral("Auswahl"), &parent, &receiver, SLOT(clicked()));
        radio->click();
        // One click each from the push, tool and radio button. The count then has to stay at 3
        // while the unconnected buttons below are clicked.
        QCOMPARE(receiver.clicks, 3);
        // Without a receiver nothing is connected.
        QPushButton* lone = factory.createButton(QStringLiteral("allein"), &parent, nullptr, nullptr);
        lone->click();
        QCOMPARE(receiver.clicks, 3);
        QToolButton* loneTool = factory.createToolButton(QStringLiteral("T"), &parent, nullptr, nullptr);
        QCOMPARE(loneTool->text(), QStringLiteral("T"));
        loneTool->click();
        QCOMPARE(receiver.clicks, 3);
    }

    void controllerButtons()
    {
        QWidget parent;
        ETFactory without(nullptr);
        // The recorder has to exist before the call, because the message is written while the
        // button is being refused.
        ZelkTest::MessageRecorder log;
        QVERIFY(!without.createControllerButton(QStringLiteral("x"), &parent, SLOT(clicked())));
        QVERIFY(log.contains(QStringLiteral("Kann keinen Button bauen, weil kein Controller definiert wurde")));

        ClickReceiver controller;
        ETFactory factory(&controller);
        QCOMPARE(factory.controller(), &controller);
        // The controller receives the slot calls but is not the factory's QObject parent, so it
        // does not own the factory.
        QVERIFY(!factory.parent());
        QPushButton* button = factory.createControllerButton(QStringLiteral("Weiter"), &parent, SLOT(clicked()));
        QVERIFY(button);
        button->click();
        QCOMPARE(controller.clicks, 1);
    }

    void specialButtonsKeepTheirSize()
    {
        ETFactory factory(nullptr);
        QWidget parent;
        ETPushButton* help = factory.createSpecialPushButton(&parent, QStringLiteral("help"));
        QCOMPARE(help->parentWidget(), &parent);
        QCOMPARE(help->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(help->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QVERIFY(help->imageSet() && !help->imageSet()->normalImage().isNull());

        QAction action(QStringLiteral("Automatisch optimieren"));
        action.setCheckable(true);
        ETCheckBox* box = ETRoot::createCheckBox(&parent, &action);
        QCOMPARE(box->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(box->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(box->text(), action.text());

        // In a layout they keep their size hint while the row grows.
        auto* layout = new QHBoxLayout(&parent);
        layout->addWidget(help);
        layout->addWidget(box);
        parent.resize(800, 200);
        parent.show();
        // The layout hands out the final sizes when the window is shown, so they are measured only
        // after it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QCOMPARE(help->size(), help->sizeHint());
        QCOMPARE(box->size(), box->sizeHint());
    }

    // The factories and the dialog headers make their buttons through the
    // installed button factory; without one they get the plain buttons.
    void buttonsComeFromTheInstalledFactory()
    {
        FactoryBasesCountingButtons counting;
        // The installed object lives on this function's stack, so it has to be taken out again
        // before the function ends.
        ETFactoryButtonsAbstract::install(&counting);
        QCOMPARE(ETFactoryButtonsAbstract::instance(), &counting);
        ClickReceiver receiver;
        ETFactory factory(&receiver);
        QWidget parent;
        QPushButton* push = factory.createButton(QStringLiteral("Los"), &parent, &receiver, SLOT(clicked()));
        factory.createControllerButton(QStringLiteral("Weiter"), &parent, SLOT(clicked()));
        QToolButton* tool = factory.createToolButton(QStringLiteral("Werkzeug"), &parent, &receiver, SLOT(clicked()));
        factory.createSpecialPushButton(&parent, QStringLiteral("help"));
        // The header asks for a help button of its own, which makes the second "special help"
        // entry; the first comes from the line above.
        ETDialogHeader header(&parent, QString(), true, QStringLiteral("icons/logo.png"));
        QCOMPARE(counting.made, (QStringList {QStringLiteral("push Los"), QStringLiteral("push Weiter"),
                                              QStringLiteral("tool"), QStringLiteral("special help"),
                                              QStringLiteral("special help")}));
        QCOMPARE(tool->text(), QStringLiteral("Werkzeug"));
        push->click();
        tool->click();
        QCOMPARE(receiver.clicks, 2);

        // Installing null brings back the default ETFactoryButtons. The button made afterwards no
        // longer reaches the counter, so the list stays at 5 entries.
        ETFactoryButtonsAbstract::install(nullptr);
        QVERIFY(ETFactoryButtonsAbstract::instance() != &counting);
        QVERIFY(dynamic_cast<ETFactoryButtons*>(ETFactoryButtonsAbstract::instance()));
        factory.createPushButton(QStringLiteral("Danach"), &parent);
        QCOMPARE(counting.made.size(), 5);
    }

    void imageLabelShowsThePicture()
    {
        ETFactory factory(nullptr);
        QWidget parent;
        QLabel* label = factory.createImageLabel(&parent, QStringLiteral("icons/logo.png"));
        QCOMPARE(label->pixmap().size(), QSize(30, 20));
        QCOMPARE(label->pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));
        // A missing picture still gives a label, but one with a null pixmap.
        QVERIFY(factory.createImageLabel(&parent, QStringLiteral("icons/none.png"))->pixmap().isNull());
    }

    void appearanceBackgrounds()
    {
        ETFactory factory(nullptr);
        // Index 2 stands for the role "inner", so #123456 from the test's appearance.xml comes
        // back as 0x12, 0x34, 0x56.
        QCOMPARE(factory.appearanceColor(2), QColor(0x12, 0x34, 0x56));
        QWidget panel;
        factory.applyAppearanceBrush(&panel, 2);
        QVERIFY(panel.autoFillBackground());
        QCOMPARE(panel.palette().color(panel.backgroundRole()), QColor(0x12, 0x34, 0x56));
    }

    void gradientFillsTheWholeBackground()
    {
        ETFactory factory(nullptr);
        QWidget widget;
        widget.resize(40, 100);
        factory.setBackgroundGradient(&widget, QPoint(0, 0), QPoint(0, 100));
        QVERIFY(widget.autoFillBackground());
        const QImage shot = widget.grab().toImage();
        // The gradient spans y 0 to 100 on a widget 100 pixels high. Row 0 is therefore almost
        // pure red and row 99 almost pure blue, and the limits 245 and 10 leave room for rounding.
        const QColor top = shot.pixelColor(20, 0);
        const QColor bottom = shot.pixelColor(20, 99);
        QVERIFY2(top.red() > 245 && top.blue() < 10, qPrintable(top.name()));
        QVERIFY2(bottom.blue() > 245 && bottom.red() < 10, qPrintable(bottom.name()));
        // Halfway down both channels are near 127. Column 39 is the last of 40, so this also shows
        // that the fill reaches the right edge.
        const QColor middle = shot.pixelColor(39, 50);
        QVERIFY(middle.red() > 100 && middle.blue() > 100);
    }
};

ZELK_TEST_MAIN(TestFactoryBases)
#include "tst_factorybases.moc"
