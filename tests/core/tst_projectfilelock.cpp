// The lock beside a project file: taken and given back, refused while
// another running program holds it (this test program started again as its
// own process), and taken over once that program was killed.
#include "ZelkTest.h"

#include "ETProjectFileLock.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <cstdio>
#include <memory>

class TestProjectFileLock : public QObject
{
    Q_OBJECT

    QString m_project;

private slots:
    void init()
    {
        m_project = ZelkTest::makeTempDir(QStringLiteral("projekte")) + QStringLiteral("/Reise.qpt");
        QVERIFY(ZelkTest::writeFile(m_project, "<fotobook/>"));
    }

    void lockBesideTheProjectComesAndGoes()
    {
        const QString lockFile = QFileInfo(m_project).absolutePath() + QStringLiteral("/.Reise.qpt.lock");
        QCOMPARE(ETProjectFileLock::lockFileName(QFileInfo(m_project)), lockFile);
        {
            ETProjectFileLock lock{QFileInfo(m_project)};
            QCOMPARE(lock.tryLock(), ETProjectFileLock::Result::Locked);
            QVERIFY(lock.isLocked());
            QVERIFY(QFileInfo::exists(lockFile));
            // This program's own lock is no other program's.
            QVERIFY(!ETProjectFileLock::isHeldElsewhere(QFileInfo(m_project)));
        }
        QVERIFY(!QFileInfo::exists(lockFile));
        QVERIFY(!ETProjectFileLock::isHeldElsewhere(QFileInfo(m_project)));
    }

    // Where no lock file can be made (a read-only medium, a folder gone),
    // the program does without the lock.
    void noLockFileNoHolder()
    {
        const QFileInfo project(QFileInfo(m_project).absolutePath() + QStringLiteral("/weg/Reise.qpt"));
        ETProjectFileLock lock(project);
        QCOMPARE(lock.tryLock(), ETProjectFileLock::Result::NotPossible);
        QVERIFY(!lock.isLocked());
        QVERIFY(!ETProjectFileLock::isHeldElsewhere(project));
    }

    void anotherRunningProgramHoldsIt()
    {
        QProcess other;
        other.setProgram(QStringLiteral(ZELK_BINARY_DIR "/bin/tst_core"));
        other.setArguments({QStringLiteral("projectfilelock"), QStringLiteral("holdWhenAsked")});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZELK_PROJECT_LOCK_HOLD"), m_project);
        other.setProcessEnvironment(environment);
        other.setProcessChannelMode(QProcess::MergedChannels);
        other.start();
        QVERIFY(other.waitForStarted());
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += other.readAll()).contains("lock held")
                                     || other.state() == QProcess::NotRunning,
                                 60000);
        QVERIFY2(output.contains("lock held"), output.right(2000).constData());

        QVERIFY(ETProjectFileLock::isHeldElsewhere(QFileInfo(m_project)));
        {
            ETProjectFileLock lock{QFileInfo(m_project)};
            QCOMPARE(lock.tryLock(), ETProjectFileLock::Result::HeldElsewhere);
            QCOMPARE(lock.holderProcessId(), other.processId());
            QVERIFY(!lock.isLocked());
        }
        // The other program is killed: its lock stays behind and is taken over.
        QCOMPARE(::kill(other.processId(), SIGKILL), 0);
        QVERIFY(other.waitForFinished(30000));
        QVERIFY(QFileInfo::exists(ETProjectFileLock::lockFileName(QFileInfo(m_project))));
        QVERIFY(!ETProjectFileLock::isHeldElsewhere(QFileInfo(m_project)));
        ETProjectFileLock lock{QFileInfo(m_project)};
        QCOMPARE(lock.tryLock(), ETProjectFileLock::Result::Locked);
    }

    // Run as the other program by anotherRunningProgramHoldsIt().
    void holdWhenAsked()
    {
        const QString project = qEnvironmentVariable("ZELK_PROJECT_LOCK_HOLD");
        if (project.isEmpty())
            return;
        ETProjectFileLock lock{QFileInfo(project)};
        QCOMPARE(lock.tryLock(), ETProjectFileLock::Result::Locked);
        std::fprintf(stdout, "lock held\n");
        std::fflush(stdout);
        QTest::qWait(60000);
    }
};

ZELK_TEST_MAIN(TestProjectFileLock)
#include "tst_projectfilelock.moc"
