#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Takes the documents the program is started with and opens them once the
// main window exists: the last project file among the plain arguments, or,
// in the retail-chain start, a new project of the named product whose
// assistant then takes the listed pictures.
class ETProgramStartHandler : public QObject
{
    Q_OBJECT

public:
    static ETProgramStartHandler* instance();

    // Records the documents of a plain start.
    void handleArguments(const QStringList& arguments);
    // Records the retail-chain start: a folder or a list file of pictures,
    // and the product (article code, name or number).
    void startRetailChainMode(const QString& folderOrListFile, const QString& product);

    QString projectFile() const { return m_projectFile; }
    QString folder() const { return m_folder; }
    QStringList pictures() const { return m_pictures; }
    QString pictureFolder() const { return m_pictureFolder; }
    QString productText() const { return m_productText; }
    // Arguments that name no file or folder; told when the start opens
    // what was recorded.
    QStringList missing() const { return m_missing; }
    // The assistant's dialog takes the pictures and empties the list.
    QStringList takePictures();

public slots:
    // Opens what was recorded; whether a project was opened or a folder given.
    virtual bool start();

private:
    ETProgramStartHandler() = default;

    QString m_projectFile;
    QString m_folder;
    QStringList m_pictures;
    QString m_pictureFolder;
    QString m_productText;
    QStringList m_missing;
};
