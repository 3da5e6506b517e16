#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

class QDialog;

// Asks the lab whether a newer program version exists, shows what it brings
// and downloads it. No installer is started: the user is told where the
// downloaded file is.
class ETProgramUpdateController : public QObject
{
    Q_OBJECT

public:
    // What the start-up hook does.
    enum AutoUpdateStep { ForcedUpdate, AskForUpdate, ShowTipOfTheDay, NothingToDo };

    static ETProgramUpdateController* instance();

    // Runs a modal dialog and gives its result (tests answer without a window).
    using DialogRunner = std::function<int(QDialog* dialog)>;
    static void setDialogRunner(DialogRunner runner);

    AutoUpdateStep autoUpdateStep() const;
    // "<qt>%1<p><ul>%2</ul></qt>" with the versions and one item per update.
    QString buildUpdateDescription() const;
    // The file name a download link is stored under: its last path part in
    // a safe character set, never empty, "." or "..".
    static QString downloadFileName(const QString& link);
    // Folder the update is downloaded into: "kvb/<number>" of the user data
    // folder, the number that of the edition (the generic master number in a
    // retail-partner edition).
    static QString downloadFolder();

    bool isUpToDate() const { return m_upToDate; }
    QList<QPair<QString, QString>> updates() const { return m_updates; }
    QString newVersion() const { return m_newVersion; }
    // The file of the last successful download; empty when none.
    QString downloadedFile() const { return m_downloadedFile; }

    // Asks the lab; whether the check ran.
    bool checkForUpdate();
    // Downloads the first update; whether it succeeded.
    bool performUpdate();

public slots:
    // False when the check could not be made.
    bool exec(bool priceUpdateWillFollow);
    void autoUpdate();

private:
    ETProgramUpdateController() = default;

    static int runDialog(QDialog* dialog);

    QList<QPair<QString, QString>> m_updates;
    QString m_newVersion;
    QString m_downloadedFile;
    bool m_upToDate = true;
};
