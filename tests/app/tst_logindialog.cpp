/*
 * Exercises ETLoginDialog from outside: every test builds its own dialog on the stack, finds
 * fields and buttons by widget type and grid position, and compares the state of the OK button
 * with what the fields hold. Addresses that would go to a browser land in m_opened instead,
 * through an opener installed once before the tests. Only the tests for the Return key and the
 * screenshot show the dialog; the others work on a hidden one.
 */
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETApplicationActionContext.h"
#include "ETLoginDialog.h"
#include "ETPlatformIndependent.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

// The login dialog of the online picture services: the OK button follows the
// two fields, the registration link goes to the application controller.
class TestLoginDialog : public QObject
{
    Q_OBJECT

    QList<QUrl> m_opened;

    // Gives the edits in order of their grid row, so that index 0 is the user name and index 1 the
    // password. findChildren follows the object tree, which need not match the layout. Both edits
    // must be items of the dialog's own grid, as their place is asked by index.
    static QList<QLineEdit*> fields(ETLoginDialog& dialog)
    {
        QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
        std::sort(edits.begin(), edits.end(), [&](QLineEdit* a, QLineEdit* b) {
            int ra, ca, rs, cs, rb;
            const QGridLayout* grid = dialog.gridLayout();
            grid->getItemPosition(grid->indexOf(a), &ra, &ca, &rs, &cs);
            grid->getItemPosition(grid->indexOf(b), &rb, &ca, &rs, &cs);
            return ra < rb;
        });
        return edits;
    }

    // Row of a widget in the dialog's grid; the column is written only if the caller passes a
    // pointer. The spans are fetched because getItemPosition demands them, and are dropped.
    static int rowOf(ETLoginDialog& dialog, QWidget* widget, int* column = nullptr)
    {
        int row, col, rows, cols;
        dialog.gridLayout()->getItemPosition(dialog.gridLayout()->indexOf(widget), &row, &col, &rows, &cols);
        if (column)
            *column = col;
        return row;
    }

    // The dialog offers no accessor for this button, so it is found by exclusion: the first push
    // button that is not okButton(). A further push button in the dialog would make the result
    // ambiguous.
    static QPushButton* cancelButton(ETLoginDialog& dialog)
    {
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button != dialog.okButton())
                return button;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        ETApplicationActionContext::install();
        // Returning true reports that a browser took the address, so the caller sees a success
        // while nothing is started.
        ETPlatformIndependent::setUrlOpener([this](const QUrl& url) {
            m_opened << url;
            return true;
        });
    }

    // Qt Test runs this before each test function and each data row, so m_opened holds only
    // addresses of the current one.
    void init()
    {
        ZelkTest::failOnDeadConnections();
        m_opened.clear();
    }

    void okFollowsTheFields()
    {
        ETLoginDialog dialog(nullptr, QStringLiteral("Anmelden"), QStringLiteral("Bitte anmelden"), QString());
        const QList<QLineEdit*> edits = fields(dialog);
        QCOMPARE(edits.size(), 2);
        QCOMPARE(edits[1]->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Anmelden"));
        QVERIFY(!dialog.okButton()->isEnabled());
        // Without a modifier Key_A types a small letter, hence "a" and "b" in the comparisons
        // below. One filled field must not be enough.
        QTest::keyClick(edits[0], Qt::Key_A);
        QVERIFY(!dialog.okButton()->isEnabled());
        QTest::keyClick(edits[1], Qt::Key_B);
        QVERIFY(dialog.okButton()->isEnabled());
        QCOMPARE(dialog.userName(), QStringLiteral("a"));
        QCOMPARE(dialog.password(), QStringLiteral("b"));
        // clear() and setText() emit textChanged but not textEdited, so the button has to follow
        // changes made by code as well as typing.
        edits[0]->clear();
        QVERIFY(!dialog.okButton()->isEnabled());
        edits[0]->setText(QStringLiteral("x"));
        QVERIFY(dialog.okButton()->isEnabled());
        edits[1]->clear();
        QVERIFY(!dialog.okButton()->isEnabled());
    }

    void settersEnableOk()
    {
        ETLoginDialog dialog(nullptr, QString(), QString(), QString());
        dialog.setUserName(QStringLiteral("anna"));
        QVERIFY(!dialog.okButton()->isEnabled());
        dialog.setPassword(QStringLiteral("geheim"));
        QVERIFY(dialog.okButton()->isEnabled());
        QCOMPARE(dialog.userName(), QStringLiteral("anna"));
        QCOMPARE(dialog.password(), QStringLiteral("geheim"));
        // A null string empties the field, which must disable OK again although the user name is
        // still set.
        dialog.setPassword(QString());
        QVERIFY(!dialog.okButton()->isEnabled());
    }

    // The link takes row 3 when there is one and pushes the buttons to row 4; without a link they
    // stay in row 3. A refused address must give the same layout as none.
    void buttonRows_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("link");
        QTest::addRow("without address") << QString() << 3 << false;
        QTest::addRow("with address") << QStringLiteral("https://fotos.example.com:8443/neu") << 4 << true;
        QTest::addRow("not a web address") << QStringLiteral("file:///etc/passwd") << 3 << false;
    }
    void buttonRows()
    {
        QFETCH(QString, address);
        QFETCH(int, row);
        QFETCH(bool, link);
        // Created before the dialog, so that a message written during its construction is caught
        // too.
        ZelkTest::MessageRecorder recorder;
        ETLoginDialog dialog(nullptr, QString(), QStringLiteral("Text"), address);
        int column = -1;
        QCOMPARE(rowOf(dialog, dialog.okButton(), &column), row);
        QCOMPARE(column, 1);
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("OK"));
        QVERIFY(dialog.okButton()->isDefault());
        QPushButton* cancel = cancelButton(dialog);
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Abbruch"));
        QCOMPARE(rowOf(dialog, cancel, &column), row);
        QCOMPARE(column, 2);
        QLabel* linkLabel = nullptr;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().contains(QStringLiteral("Neuen Benutzer anlegen")))
                linkLabel = label;
        }
        QCOMPARE(linkLabel != nullptr, link);
        if (link) {
            QCOMPARE(rowOf(dialog, linkLabel), 3);
            QCOMPARE(linkLabel->toolTip(), QStringLiteral("fotos.example.com:8443"));
        } else if (!address.isEmpty()) {
            QVERIFY(recorder.contains(QStringLiteral("registration address refused")));
        }
    }

    void returnAcceptsOnlyWhileOkIsEnabled_data()
    {
        QTest::addColumn<int>("field");
        QTest::addRow("user name") << 0;
        QTest::addRow("password") << 1;
    }
    // Return in a field acts through the default button, which does nothing while it is disabled.
    // The same key in the same field is therefore tried before and after both values are set, once
    // per field.
    void returnAcceptsOnlyWhileOkIsEnabled()
    {
        QFETCH(int, field);
        ETLoginDialog dialog(nullptr, QString(), QString(), QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        QLineEdit* edit = fields(dialog)[field];
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(accepted.count(), 0);
        QVERIFY(dialog.isVisible());
        dialog.setUserName(QStringLiteral("u"));
        dialog.setPassword(QStringLiteral("p"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void linkReachesTheBrowser()
    {
        ETLoginDialog dialog(nullptr, QString(), QString(), QStringLiteral("http://fotos.example.com/anmelden?neu=1"));
        QLabel* linkLabel = nullptr;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().contains(QStringLiteral("href")))
                linkLabel = label;
        }
        QVERIFY(linkLabel);
        // Emitting the label's signal replaces a mouse click on the link text. The query "neu=1"
        // has to arrive unchanged, and comparing the whole list also rules out a second opening.
        emit linkLabel->linkActivated(QStringLiteral("http://fotos.example.com/anmelden?neu=1"));
        QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("http://fotos.example.com/anmelden?neu=1"))});
    }

    void screenshot()
    {
        const QString shots = ZelkTest::screenshotFolder();
        if (shots.isEmpty())
            QSKIP("ZELK_SCREENSHOTS names no folder");
        ETLoginDialog dialog(nullptr, QStringLiteral("Anmeldung"),
                             QStringLiteral("Bitte melden Sie sich bei Ihrem Fotodienst an."),
                             QStringLiteral("https://fotos.example.com/neu"));
        // The password stays empty, so the picture shows OK disabled.
        dialog.setUserName(QStringLiteral("anna"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(200);
        QVERIFY(dialog.grab().save(shots + QStringLiteral("/ETLoginDialog.png")));
    }
};

// The moc output is included below because a class with Q_OBJECT is defined in this source file.
ZELK_TEST_MAIN(TestLoginDialog)
#include "tst_logindialog.moc"
