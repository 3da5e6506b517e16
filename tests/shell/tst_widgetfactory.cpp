/*
 * Checks the factory that creates line edits and connects them to a form's checkIntegrity(QString)
 * slot. The form here records each text it is handed, so simulated typing shows whether and how
 * often the connection fires. Connecting is possible on creation or later, and a receiver lacking
 * the slot must still leave a usable field.
 */
#include "ETWidgetFactory.h"
#include "ZelkTest.h"

#include <QLineEdit>

// A form that checks its fields.
class IntegrityForm : public QObject
{
    Q_OBJECT
public:
    QStringList checked;
public slots:
    void checkIntegrity(const QString& text) { checked << text; }
};

class TestWidgetFactory : public QObject
{
    Q_OBJECT
private slots:
    void fieldWithReceiver()
    {
        QWidget parent;
        IntegrityForm form;
        QLineEdit* edit = ETWidgetFactory::instance()->createLineEdit(25, &parent, "emailEdit", &form);
        QCOMPARE(edit->parentWidget(), &parent);
        QCOMPARE(edit->objectName(), QStringLiteral("emailEdit"));
        // Equal minimum and maximum fix the width at 250. The field made with 8 further down keeps
        // Qt's default limits instead.
        QCOMPARE(edit->minimumWidth(), 250);
        QCOMPARE(edit->maximumWidth(), 250);
        QTest::keyClicks(edit, QStringLiteral("ab"));
        // The slot gets the whole text after each key, not the single character.
        QCOMPARE(form.checked, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));
    }

    void fieldWithoutReceiver()
    {
        QWidget parent;
        IntegrityForm form;
        QLineEdit* edit = ETWidgetFactory::instance()->createLineEdit(8, &parent, nullptr, nullptr);
        QVERIFY(edit->objectName().isEmpty());
        QCOMPARE(edit->minimumWidth(), 0);
        QCOMPARE(edit->maximumWidth(), QWIDGETSIZE_MAX);
        QTest::keyClicks(edit, QStringLiteral("xy"));
        QVERIFY(form.checked.isEmpty());
        // Connecting it later to a form.
        ETWidgetFactory::instance()->connectIntegrityCheck(edit, &form);
        QTest::keyClicks(edit, QStringLiteral("z"));
        QCOMPARE(form.checked, QStringList{QStringLiteral("xyz")});
    }

    void receiverWithoutTheSlotIsRefused()
    {
        QWidget parent;
        QObject plain;
        // The recorder has to exist before the field is created, since the message is logged
        // during that call.
        ZelkTest::MessageRecorder log;
        QLineEdit* edit = ETWidgetFactory::instance()->createLineEdit(10, &parent, "postalcodeEdit", &plain);
        QVERIFY(log.contains(QStringLiteral("has no slot checkIntegrity(QString)")));
        QTest::keyClicks(edit, QStringLiteral("1"));
        QCOMPARE(edit->text(), QStringLiteral("1"));
    }
};

ZELK_TEST_MAIN(TestWidgetFactory)
#include "tst_widgetfactory.moc"
