// The command-list macro: its undo-history entries and texts, the order in
// which it runs commands and sub-macros, and what it owns.
#include "UndoTestSupport.h"

#include "ETMacroListOfCommands.h"
#include "ETUndoCommandAreaSetZ.h"

#include <QPointer>

using namespace UndoTestSupport;

namespace {

// A command that writes its name into a shared log when it runs.
class LoggingCommand : public ETUndoCommand
{
public:
    // The log is borrowed, so it has to outlive any run, undo or redo of the command. Deleting the
    // command does not touch the log, which lets cleanup() clear the stack after a test's local
    // log is gone.
    LoggingCommand(const QString& name, QStringList* log, const QString& text = QString())
        : ETUndoCommand(text, nullptr, nullptr)
        , myName(name)
        , myLog(log)
    {
    }
    void doCoreAction() override { myLog->append(myName); }
    // The prefix keeps both directions apart in one log: "inner" is a run, "undo inner" its
    // reversal.
    void restoreStartMemento() override { myLog->append(QStringLiteral("undo ") + myName); }

private:
    QString myName;
    QStringList* myLog;
};

// A macro that logs its run and tells when it is deleted.
class LoggingMacro : public ETMacro
{
public:
    // Both pointers are borrowed. The log may be null as long as the macro is never run, but the
    // flag is written by the destructor and must still exist then.
    LoggingMacro(ETUndoStack* stack, QStringList* log, bool* deleted) : ETMacro(stack), myLog(log), myDeleted(deleted) {}
    ~LoggingMacro() override { *myDeleted = true; }
    int doCoreAction() override
    {
        // Logged by the macro body alone, not by a command, so this word shows up in the log only
        // when the body itself runs.
        myLog->append(QStringLiteral("macro"));
        push(new LoggingCommand(QStringLiteral("inner"), myLog));
        return 0;
    }
    QString text() const override { return QStringLiteral("Innen"); }

private:
    QStringList* myLog;
    bool* myDeleted;
};

} // namespace

class TestMacroList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty()); }
    // The tests share one stack, so each starts with it empty; otherwise count() and text(0) would
    // see entries of an earlier test.
    void init() { stack()->clear(); }
    void cleanup() { stack()->clear(); }

    void emptyListIsOneEmptyEntry()
    {
        ETMacroListOfCommands list(stack(), QStringLiteral("Nichts"));
        // Even with nothing to run, execution succeeds and leaves an entry that carries the list's
        // title and has no children.
        QCOMPARE(list.execute(), 1);
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Nichts"));
        QCOMPARE(stack()->command(0)->childCount(), 0);
        QCOMPARE(list.createdArea(), nullptr);
    }

    void oneCommandOpensNoBracket_data()
    {
        QTest::addColumn<QString>("ownText");
        QTest::addColumn<QString>("shown");
        // A command without a text of its own is shown under the list's title; one with a text
        // keeps it.
        QTest::newRow("empty text") << QString() << QStringLiteral("Liste");
        QTest::newRow("own text") << QStringLiteral("Eigen") << QStringLiteral("Eigen");
    }
    void oneCommandOpensNoBracket()
    {
        QFETCH(QString, ownText);
        QFETCH(QString, shown);
        QStringList log;
        ETMacroListOfCommands list(stack(), QStringLiteral("Liste"));
        list.addCommand(new LoggingCommand(QStringLiteral("a"), &log, ownText));
        QVERIFY(list.isNested());
        QCOMPARE(list.execute(), 1);
        QCOMPARE(stack()->count(), 1);
        // No children means that the command is itself the history entry instead of sitting inside
        // a bracket.
        QCOMPARE(stack()->command(0)->childCount(), 0);
        QCOMPARE(stack()->text(0), shown);
        QCOMPARE(log, QStringList({"a"}));
    }

    void entriesRunInOrderAndStayUndoable()
    {
        QStringList log;
        bool macroDeleted = false;
        // On the heap, so that it can be deleted before the undo below: the history has to work
        // without the list that filled it.
        auto* list = new ETMacroListOfCommands(stack(), QStringLiteral("Alles"));
        list->addCommand(new LoggingCommand(QStringLiteral("first"), &log));
        list->addMacro(new LoggingMacro(stack(), &log, &macroDeleted));
        list->addCommand(new LoggingCommand(QStringLiteral("second"), &log));
        QVERIFY(!list->isNested());
        // A sub-macro's result is not looked at.
        QCOMPARE(list->execute(), 1);
        QCOMPARE(log, QStringList({"first", "macro", "inner", "second"}));
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Alles"));
        // first, the inner macro's bracket, second.
        QCOMPARE(stack()->command(0)->childCount(), 3);
        QCOMPARE(stack()->command(0)->child(1)->text(), QStringLiteral("Innen"));
        delete list;
        QVERIFY(macroDeleted);
        log.clear();
        stack()->undo();
        // The macro's own word has no counterpart here, since undo walks the recorded commands
        // backwards and "macro" was never one of them.
        QCOMPARE(log, QStringList({"undo second", "undo inner", "undo first"}));
        log.clear();
        stack()->redo();
        // Commands without an end snapshot make their change again.
        QCOMPARE(log, QStringList({"first", "inner", "second"}));
    }

    void aListThatNeverRanDeletesItsCommands()
    {
        Book book;
        bool deleted = false;
        {
            ETMacroListOfCommands list(stack(), QStringLiteral("Liste"));
            list.addCommand(new ETUndoCommandAreaSetZ(book.clipart, 3));
            // The null log is never used because the list is not executed; the flag turns true
            // when the list's scope ends and takes the macro with it.
            list.addMacro(new LoggingMacro(stack(), nullptr, &deleted));
        }
        QVERIFY(deleted);
        QCOMPARE(stack()->count(), 0);
    }
};

ZELK_TEST_MAIN(TestMacroList)
#include "tst_macrolist.moc"
