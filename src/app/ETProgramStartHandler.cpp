#include "ETProgramStartHandler.h"

#include "ETApplicationController.h"
#include "ETConfigGeneral.h"
#include "ETProductAbstract.h"
#include "ETProductRegistry.h"
#include "ETProductType.h"
#include "ETRequesterController.h"
#include "ETSplashScreen.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextStream>

#include <utility>

namespace {
// All kinds of key accounts.
constexpr int AllKeyAccountKinds = 1023;
} // namespace

ETProgramStartHandler* ETProgramStartHandler::instance()
{
    static ETProgramStartHandler* handler = new ETProgramStartHandler;
    return handler;
}

void ETProgramStartHandler::handleArguments(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        const QFileInfo file(argument);
        const QString suffix = file.suffix().toLower();
        if (file.exists()
            && (suffix == QLatin1String("qpt") || suffix == QLatin1String("pbf") || suffix == QLatin1String("qpd")
                || suffix == QLatin1String("qpg"))) {
            m_projectFile = file.absoluteFilePath();
        } else if (file.isDir() && file.dir().exists()) {
            m_folder = file.dir().absolutePath();
        } else if (file.isFile()) {
            m_pictures.append(file.absoluteFilePath());
        } else if (!file.exists()) {
            m_missing.append(file.absoluteFilePath());
        }
    }
}

void ETProgramStartHandler::startRetailChainMode(const QString& folderOrListFile, const QString& product)
{
    m_pictureFolder.clear();
    const QFileInfo given(folderOrListFile);
    if (given.isFile()) {
        // A list file: one picture path a line (read as UTF-8, the locale's
        // encoding on Linux).
        QFile list(given.absoluteFilePath());
        if (list.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream stream(&list);
            stream.setEncoding(QStringConverter::Utf8);
            while (!stream.atEnd()) {
                const QString line = stream.readLine();
                if (line.isEmpty())
                    continue;
                const QFileInfo picture(line);
                if (picture.isFile())
                    m_pictures.append(picture.absoluteFilePath());
            }
        }
        if (!m_pictures.isEmpty())
            m_pictureFolder = QFileInfo(m_pictures.constFirst()).absolutePath();
    }
    if (given.isDir()) {
        m_folder = given.absoluteFilePath();
        m_pictureFolder = m_folder;
    } else {
        qWarning().noquote() << folderOrListFile + QStringLiteral(" existiert nicht. Verwende stattdessen Root-Directory.");
        m_folder = QDir::rootPath();
    }
    m_productText = product;
}

QStringList ETProgramStartHandler::takePictures()
{
    const QStringList pictures = m_pictures;
    m_pictures.clear();
    m_pictureFolder.clear();
    return pictures;
}

bool ETProgramStartHandler::start()
{
    if (ETConfigGeneral::instance()->retailStartMode()) {
        ETProductRegistry* catalogue = ETProductRegistry::instance();
        ETProductAbstract* product = catalogue->productByTypeCode(m_productText, AllKeyAccountKinds);
        if (!product)
            product = catalogue->productByName(m_productText, AllKeyAccountKinds);
        bool isNumber = false;
        const int number = m_productText.toInt(&isNumber);
        if (!product && isNumber)
            product = catalogue->productById(number);
        if (!product) {
            qWarning().noquote() << QStringLiteral("*Vemo Mode*: ETProgramStartHandler::openSelected Product() Konnte Produkt nicht finden: ")
                                        + m_productText;
            return false;
        }
        ETApplicationController::instance()->newProject(ETProductType(m_productText), QStringLiteral("normal"), true);
        return false;
    }
    // A file the user named that is not there is said on the error output
    // and in the window, which starts all the same.
    if (!m_missing.isEmpty()) {
        for (const QString& file : std::as_const(m_missing))
            qWarning().noquote() << QStringLiteral("File named on the command line not found: ") + file;
        ETSplashScreen::instance()->hide();
        ETRequesterController::instance()->startFilesMissing(std::exchange(m_missing, QStringList()));
    }
    // Files that are no projects are not opened: they wait as pictures for
    // the assistant, and the user is told so rather than left wondering.
    if (!m_pictures.isEmpty()) {
        ETSplashScreen::instance()->hide();
        ETRequesterController::instance()->startFilesNotOpened(m_pictures);
    }
    if (!m_projectFile.isEmpty()) {
        ETSplashScreen::instance()->hide();
        ETApplicationController::instance()->loadProjectFromFile(QFileInfo(m_projectFile));
        return true;
    }
    return !m_folder.isEmpty();
}
