#include "ETProgramStartHandler.h"

#include "ETApplicationController.h"
#include "ETConfigGeneral.h"
#include "ETCrossSellingRegistry.h"
#include "ETLeftSideController.h"
#include "ETProductAbstract.h"
#include "ETProductGroup.h"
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
        // The pictures of the folder given are shown in the picture browser,
        // whatever opens (the assistant takes them from there).
        if (!m_pictureFolder.isEmpty() && QFileInfo(m_pictureFolder).isDir())
            ETLeftSideController::instance()->setCurrentDirectory(m_pictureFolder);
        if (!product) {
            qWarning().noquote() << QStringLiteral("*Vemo Mode*: ETProgramStartHandler::openSelected Product() Konnte Produkt nicht finden: ")
                                        + m_productText;
            return false;
        }
        ETApplicationController* application = ETApplicationController::instance();
        const int group = product->keyAccountProductType();
        if (group == PRODUCT_GROUP_FOTO || group == PRODUCT_GROUP_PREMIUMFOTO || group == PRODUCT_GROUP_POSTER) {
            // Prints are no project: they are made in the prints mode.
            application->gotoFotoMode(static_cast<ETProductGroup>(group));
            return false;
        }
        // A product named by its name or its article number is opened as its
        // own product type: the text is no type code then, and an editor of
        // that "type" would have no product, no pages and no way on.
        const QString typeCode = ETCrossSellingRegistry::productTypeCode(product);
        application->newProject(ETProductType(typeCode.isEmpty() ? m_productText : typeCode),
                                QStringLiteral("normal"), true);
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
