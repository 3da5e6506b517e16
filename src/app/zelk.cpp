#include "zelk.h"

#include "ETApplicationConfig.h"
#include "ETApplicationCartNavigation.h"
#include "ETApplicationCartPrints.h"
#include "ETApplicationCartSlideshow.h"
#include "ETApplicationCartViewer.h"
#include "ETApplicationCartIntake.h"
#include "ETApplicationController.h"
#include "ETApplicationPictureAccess.h"
#include "ETAutoImageSimilarity.h"
#include "ETBestShowController.h"
#include "ETCustomer.h"
#include "ETFactoryButtonsAbstract.h"
#include "ETFontTester.h"
#include "ETGenericKeyAccountController.h"
#include "ETGenerateCalendarienAsPDF.h"
#include "ETGraphicsCanvasMaker.h"
#include "ETHeadlineController.h"
#include "ETImageDiskHandlingPool.h"
#include "ETOnlineServiceAccess.h"
#include "ETLocrKeyAccess.h"
#include "ETOptimizeJobMaker.h"
#include "ETOrderGroup.h"
#include "ETOrderSaver.h"
#include "ETPDFPrinter.h"
#include "ETPhotoFunCanvasEditorAccess.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunEditorAccess.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunSurroundingFactory.h"
#include "ETProductRegistry.h"
#include "ETProgramStartHandler.h"
#include "ETProgramUpdateController.h"
#include "ETDecorationRegistry.h"
#include "ETDialogHeader.h"
#include "ETSplashStatus.h"
#include "ETRecentFilesManager.h"
#include "ETTemplateRegistry.h"
#include "ETThemeFactory.h"
#include "ETWizard.h"
#include "ETTemplateRegistryWatcher.h"
#include "ETThematicCategorySet.h"
#include "ETThematicCategoryTranslationRegistry.h"
#include "ETBackgroundJobManager.h"
#include "ETCDBurnerCopyDirectoryOnly.h"
#include "ETCDBurnerIsoImage.h"
#include "ETCDBurnerXorriso.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETImageLoader.h"
#include "ETFileSystemWatcher.h"
#include "ETLogger.h"
#include "ETSaveInBackground.h"
#include "ETDirectoryChecksum.h"
#include "Exif.h"
#include "ETKeyAccountManager.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ETProductUpdateWizard.h"
#include "ETProductListDump.h"
#include "ETRequesterController.h"
#include "ETRestoreCopyOffer.h"
#include "ETApplicationFactory.h"
#include "ETAutoLayoutAccessAdapter.h"
#include "ETAutoBookDialog.h"
#include "ETAutoBookDialogTabImages.h"
#include "ETSpellCheckerHunspell.h"
#include "ETRoot.h"
#include "ETSplashScreen.h"
#include "ETStartPageWidget.h"
#include "ETVersionConfig.h"
#include "ZelkApplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QDBusConnection>
#include <QDateTime>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <QFileInfo>
#include <QImageReader>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <future>

namespace {

// Megabytes of decoded pixels one picture may take (about 268 megapixels).
constexpr int ImageReaderAllocationLimitMB = 1024;
// The photo viewer's features for a photo show of the command line: 0, 1,
// 2, 3 and 5.
constexpr int BestShowFeatures = 47;
// The update check and the cart restore wait for the event loop.
constexpr int DelayedStartMs = 500;

// Closes what the start left open: first every modal dialog (the update
// question, the cart's restore question, a question the closing window
// asks), then the main window, again and again until nothing is left, so
// that the program ends by itself. A dialog is rejected, as its close
// button or Escape would; each one is named on the error output.
void closeAfterStart(int round)
{
    constexpr int MaxRounds = 200;
    constexpr int RoundMs = 25;
    if (round > MaxRounds)
        return;
    QTimer::singleShot(RoundMs, qApp, [round] { closeAfterStart(round + 1); });
    if (QWidget* modal = QApplication::activeModalWidget()) {
        std::fprintf(stderr, "ZELK_CLOSE_AFTER_START closes %s\n", modal->metaObject()->className());
        std::fflush(stderr);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    QMainWindow* window = ETRoot::mainWindow();
    if (window && window->isVisible())
        window->close();
}

// "ZELK_CLOSE_AFTER_START=<ms>" (start-up measurements, the end-to-end
// test and the start check of scripts/run): that many milliseconds after the
// event loop's first turn the program is closed the normal way
// (closeAfterStart); it prints when that turn came.
void installCloseAfterStartHook()
{
    const QByteArray value = qgetenv("ZELK_CLOSE_AFTER_START");
    if (value.isEmpty())
        return;
    const int delay = qMax(0, value.toInt());
    QTimer::singleShot(0, qApp, [delay] {
        QMainWindow* window = ETRoot::mainWindow();
        std::fprintf(stderr, "ZELK_FIRST_TURN %lld mode=%d window=%s\n",
                     static_cast<long long>(QDateTime::currentMSecsSinceEpoch()),
                     int(ETApplicationController::instance()->currentModeID()),
                     window && window->isVisible() ? "shown" : "hidden");
        std::fflush(stderr);
        QTimer::singleShot(delay, qApp, [] { closeAfterStart(0); });
    });
}

// A plug-in folder shipped beside the program ("../PlugIns") is searched
// first; the toolkit's own plug-in folders stay in the list, so the system's
// image plug-ins are still found.
void initPluginPath()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    if (!appDir.contains(QLatin1String("Debug"))) {
        QDir dir(appDir);
        if (dir.cdUp() && dir.cd(QStringLiteral("PlugIns")))
            QCoreApplication::addLibraryPath(dir.absolutePath());
    }
    logInfo(QStringLiteral("Plugins Path:"));
    const QStringList paths = QCoreApplication::libraryPaths();
    for (const QString& path : paths)
        logInfo(path);
}

// The folder the program was started in (setStartFolder).
QString& zelkStartFolder()
{
    static QString folder;
    return folder;
}

// The letters of the options readOptions() knows, and those of them that
// take a value; usageRequested() reads the words by them before the
// application exists. "-F" takes its folder in a way of its own.
constexpr char OptionLetters[] = "ABCDEFGIKLMNOPQRSVXYZcip";
constexpr char ValueLetters[] = "CEIKLNOPRSVXci";
// The exit status after an unknown option.
constexpr int UnknownOptionStatus = 2;

// The letter of an option word; '\0' for a lone dash, for a word that begins
// with two dashes and for a letter outside Latin-1.
char zelkOptionLetter(const QString& word)
{
    if (word.size() < 2 || word.at(1) == QLatin1Char('-'))
        return '\0';
    return word.at(1).toLatin1();
}

// The usage text on the standard output; the log lines stay apart.
void writeUsage(const QStringList& words)
{
    QByteArray text;
    for (const QString& line : usageText(words.isEmpty() ? QString() : words.first()))
        text += line.toLocal8Bit() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

} // namespace

void setStartFolder(const QString& folder)
{
    zelkStartFolder() = folder;
}

QString startFolderPath(const QString& path)
{
    const QString& folder = zelkStartFolder();
    if (path.isEmpty() || folder.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(QDir(folder).absoluteFilePath(path));
}

int answerUsage(const QStringList& words, const QString& word)
{
    const bool asked = word == QLatin1String("--help") || zelkOptionLetter(word) == 'h';
    if (!asked)
        qWarning() << "unknown option: " << word;
    writeUsage(words);
    return asked ? 0 : UnknownOptionStatus;
}

int answerMissingLanguage(const QStringList& words)
{
    qWarning("-L: you need to specify a language as next argument (DE, NL, FR, ...)");
    writeUsage(words);
    return UnknownOptionStatus;
}

bool languageAvailable(const QString& language, const QStringList& folders)
{
    const QString wanted = language.toLower();
    // The program's own texts are German.
    if (wanted == QLatin1String("de"))
        return true;
    for (const QString& folder : folders) {
        const QStringList files = QDir(folder).entryList({QStringLiteral("*.qm")}, QDir::Files);
        for (const QString& file : files) {
            // "zelk_demo_nl.qm" is Dutch, "zelk_de_at.qm" Austrian German:
            // the language is the last part of the name or the part before
            // the region.
            const QString name = QFileInfo(file).completeBaseName().toLower();
            if (name.endsWith(QLatin1Char('_') + wanted) || name.contains(QLatin1Char('_') + wanted + QLatin1Char('_')))
                return true;
        }
    }
    return false;
}

bool usageRequested(const QStringList& words, int* status)
{
    for (int i = 1; i < words.size(); ++i) {
        const QString& word = words.at(i);
        if (!word.startsWith(QLatin1Char('-')))
            return false;
        const char letter = zelkOptionLetter(word);
        if (letter == '\0' || !std::strchr(OptionLetters, letter)) {
            *status = answerUsage(words, word);
            return true;
        }
        // These end the start before any later word is read.
        if (letter == 'Q' || letter == 'p')
            return false;
        if (letter == 'F') {
            // "-F <folder>" consumes the folder, "-Foto" does not.
            if (word.size() == 2 && i + 1 < words.size())
                ++i;
        } else if (std::strchr(ValueLetters, letter)) {
            const QString value = optionValue(words, i);
            if (!value.isNull() && letter == 'c')
                return false;
            // A language is the point of "-L": without one the command
            // line is not what the user meant.
            if (value.isEmpty() && letter == 'L') {
                *status = answerMissingLanguage(words);
                return true;
            }
        }
    }
    return false;
}

bool initPaths(QString* failure)
{
    QString applicationPath = QCoreApplication::applicationDirPath();
    if (applicationPath.endsWith(QLatin1String("Debug")) || applicationPath.endsWith(QLatin1String("Release"))) {
        QDir parent(applicationPath);
        parent.cdUp();
        applicationPath = parent.absolutePath();
    } else {
        QDir::setCurrent(applicationPath);
    }
    logInfo(QStringLiteral("initPaths() main. applicationPath: ") + applicationPath);

    QDir beside(QCoreApplication::applicationDirPath());
    beside.cdUp();
    ETPlatformIndependent::setResourceDir(QDir(beside.absoluteFilePath(QStringLiteral("Resources"))).absolutePath());
    // The translations built with the program lie beside it; the resource
    // folder's "international/" may add or override languages.
    ETRoot::setProgramTranslationsDir(
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("international")));

    const QString writeable = ETPlatformIndependent::instance()->userDataDir().absoluteFilePath(
        QStringLiteral("kvb/%1/").arg(ETKeyAccountManager::instance()->masterKeyAccount())
        + ETVersionConfig::instance()->versionDirectoryName() + QStringLiteral("/resources"));
    if (!ETPlatformIndependent::setWriteableResourceDir(writeable)) {
        *failure = QStringLiteral("initPaths() could not create writabelResourceDirectory directory: %1").arg(writeable);
        return false;
    }
    return true;
}

QString optionValue(const QStringList& words, int& index)
{
    const QString& word = words.at(index);
    if (word.size() > 2)
        return word.mid(2);
    if (index + 1 < words.size()) {
        ++index;
        return words.at(index);
    }
    return QString();
}

QStringList usageText(const QString& programPath)
{
    return {
        QStringLiteral(": %1 [-L lang] [-R resdir] [-S server] [-P proto] [-K keyacc] [-N name] [-Q source] [-T file lllLLLcccCCCsS]")
            .arg(programPath),
        QStringLiteral("\t-Foto   fotoshow"),
        QStringLiteral("\t-L   language: DE, NL, FR,... (language file must exist)"),
        QStringLiteral("\t-R   use this directory instead of \"Resources\""),
        QStringLiteral("\t-B dir [productid] start automatically in directory [dir] with edit mode for [productid]."),
        QStringLiteral("\t-S   select server, FQDN or hostname (\"labserver\"), do not send xtci2-request"),
        QStringLiteral("\t-P   XTCI protocol version: 1.4.3, 1.4.4, 1.5, 1.6, 1.7, 1.8 (ignore tag in default.xml)"),
        QStringLiteral("\t-K   keyaccount number (ignore tag in default.xml)"),
        QStringLiteral("\t-C   company/keyaccount name (ignore tag in default.xml)"),
        QStringLiteral("\t-I   client ID"),
        QStringLiteral("\t-V   client version"),
        QStringLiteral("\t-N   program name for XTCI and registry access (ignore tag in default.xml)"),
        QStringLiteral("\t-O   online photo services and add-on catalogue: their switches and addresses from this file (zelk-lab --services-file)"),
        QStringLiteral("\t-Y   do not validate SSL server certificate"),
        QStringLiteral("\t-Z   clear registry entries"),
        QStringLiteral("\t-Q   source directory for Rapid Fotobook"),
        QStringLiteral("\t-T   jpeg compression test (-T file lllLLLcccCCCsS) lll= LumFactor min, LLL= LumFactor max, ccc= chromFactor min, CCC= chromFactor max, s= subsamping min, s= subsamping max (default = 00800800800822)"),
        QStringLiteral("\t-A   start the automatic price update"),
        QStringLiteral("\t-D   do not use the user data folder when updating pricelists etc"),
    };
}

ZelkOptionResult readOptions(const QStringList& words)
{
    ZelkOptionResult result;
    int i = 1;
    for (; i < words.size(); ++i) {
        const QString word = words.at(i);
        if (!word.startsWith(QLatin1Char('-')))
            break;
        QString value;
        switch (zelkOptionLetter(word)) {
        case 'A':
            ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
            result.priceUpdate = true;
            ETProductUpdateWizard::instance()->setAutomatic(true);
            break;
        case 'B':
            ETConfigGeneral::instance()->setRetailStartMode(true);
            break;
        case 'C':
            value = optionValue(words, i);
            if (!value.isNull())
                ETApplicationConfig::instance()->setKeyAccountName(value);
            break;
        case 'D':
            ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
            break;
        case 'E':
            value = optionValue(words, i);
            if (!value.isNull()) {
                const int dpi = value.toInt();
                ETApplicationConfig::instance()->setPrintResolution(dpi == 0 ? 300 : dpi);
            }
            break;
        case 'F':
            if (word.size() == 2) {
                // "-F <folder>": the folder word is the option's value.
                value = optionValue(words, i);
                if (value.isNull())
                    break;
                value = startFolderPath(value);
            } else {
                // "-Foto <folder>": the folder word is read but stays a plain
                // argument.
                value = i + 1 < words.size() ? startFolderPath(words.at(i + 1)) : QStringLiteral("NO_FOLDER_SPECIFIED");
            }
            ETConfigGeneral::instance()->setShowTipOfTheDay(false);
            ETConfigGeneral::instance()->setPhotoShowFolder(value);
            break;
        case 'G':
            ETTemplateRegistry::instance();
            ETGenerateCalendarienAsPDF::instance()->setRequested(true);
            result.calendarBatch = true;
            break;
        case 'I':
            value = optionValue(words, i);
            if (!value.isNull())
                ETApplicationConfig::instance()->setClientID(value);
            break;
        case 'K':
            value = optionValue(words, i);
            if (!value.isNull())
                ETKeyAccountManager::instance()->setKeyAccountsFromOption(value);
            break;
        case 'L':
            // The translation files present decide the language; the one
            // asked for is only checked (below, once the resource folder
            // is settled).
            value = optionValue(words, i);
            if (value.isEmpty()) {
                result.outcome = ZelkOptionResult::Exit;
                result.exitStatus = answerMissingLanguage(words);
                return result;
            }
            result.language = value;
            break;
        case 'M':
            ETConfigGeneral::instance()->setStartScreenLayoutTest(true);
            break;
        case 'N':
            value = optionValue(words, i);
            if (!value.isNull())
                ETApplicationConfig::instance()->setProgramName(value);
            break;
        case 'O':
            value = startFolderPath(optionValue(words, i));
            // Services pointed at a lab that is not there would fail one by
            // one later: the start ends with the reason instead.
            if (!value.isNull() && !ETApplicationConfig::instance()->setServicesFile(value)) {
                result.outcome = ZelkOptionResult::Fatal;
                result.fatalMessage = QStringLiteral("-O: the services file %1 cannot be read").arg(value);
                return result;
            }
            break;
        case 'P':
            value = optionValue(words, i);
            if (!value.isNull())
                ETApplicationConfig::instance()->setProtocol(value);
            break;
        case 'Q':
            result.outcome = ZelkOptionResult::Fatal;
            result.fatalMessage = QStringLiteral("Rapid Book is no longer supported");
            return result;
        case 'R':
            value = startFolderPath(optionValue(words, i));
            if (!value.isNull()) {
                // A folder that does not exist ends the start: the program
                // cannot run without its resources, and no empty folder is
                // made in its place.
                if (!ETPlatformIndependent::setResourceDir(value)) {
                    result.outcome = ZelkOptionResult::Fatal;
                    result.fatalMessage = QStringLiteral("-R: the resource folder %1 does not exist").arg(value);
                    return result;
                }
                ETPlatformIndependent::setWriteableResourceDir(value);
            }
            break;
        case 'S':
            value = optionValue(words, i);
            if (!value.isNull())
                ETApplicationConfig::instance()->setServer(value);
            break;
        case 'V':
            value = optionValue(words, i);
            if (!value.isNull())
                ETVersionConfig::instance()->setVersion(value);
            break;
        case 'Y':
            ETApplicationConfig::instance()->setValidateServerCertificate(false);
            break;
        case 'X':
            value = optionValue(words, i);
            if (value.isNull())
                qWarning("-X: you need to specify a font as next argument");
            else
                ETFontTester::instance()->addBadFont(value);
            break;
        case 'i':
            value = startFolderPath(optionValue(words, i));
            if (!value.isNull())
                importPictures(value);
            break;
        case 'p':
            result.outcome = ZelkOptionResult::Exit;
            result.exitStatus = 0;
            result.dumpProductList = true;
            return result;
        case 'Z':
            ETConfigGeneral::instance()->clearSettings();
            break;
        case 'c':
            value = startFolderPath(optionValue(words, i));
            if (!value.isNull()) {
                result.outcome = ZelkOptionResult::Exit;
                result.exitStatus = checkFolder(value) == 0 ? 0 : 255;
                return result;
            }
            break;
        default:
            result.outcome = ZelkOptionResult::Exit;
            result.exitStatus = answerUsage(words, word);
            return result;
        }
    }
    result.firstPlainArgument = i;
    if (!result.language.isEmpty() && !languageAvailable(result.language, ETRoot::translationFolders()))
        qWarning().noquote() << QStringLiteral("-L: language \"%1\" not found (no language file); "
                                               "the program starts in its default language")
                                    .arg(result.language);
    return result;
}

int endStart(const QString& reason)
{
    qCritical().noquote() << reason;
    return 1;
}

int checkFolder(const QString& folder)
{
    return ETDirectoryChecksum::verifyChecksum(QDir(folder)) ? 0 : -1;
}

void connectServices()
{
    ETConfigGeneral* general = ETConfigGeneral::instance();
    ETSaveInBackground::instance()->setSettingsProvider([general] {
        ETSaveInBackground::Settings settings;
        settings.enabled = general->saveInBackground();
        settings.intervalMinutes = general->saveInBackgroundValue();
        settings.folder = general->saveInBackgroundFolder();
        return settings;
    });
    // The restore copy is of the product open in the editor (not of the
    // empty document the editor holds before the first product).
    ETSaveInBackground::instance()->setDocumentProvider([]() -> ETRestoreCopySource* {
        ETPhotoFunController* editor = ETPhotoFunController::instanceIfMade();
        return editor && editor->holdsProduct() ? editor->photoFunModel() : nullptr;
    });
    ETSaveInBackground::instance()->setRestoreCopyRecorder(
        [](const QString& file) { ETRecentFilesManager::instance()->addBackgroundFile(file); });
    ETFileSystemWatcher::setStartFolderProvider([general] { return general->categoriesDirectory(); });

    // The burner thread asks for the image names: read them here, once, on
    // the GUI thread.
    ETCDBurnerXorriso::ImageLabels labels;
    labels.volume = ETApplicationConfig::instance()->orderCDVolumeName();
    labels.application = ETApplicationConfig::instance()->orderCDApplication();
    labels.publisher = ETApplicationConfig::instance()->orderCDPublisher();
    ETCDBurnerXorriso::setImageLabelsProvider([labels] { return labels; });
    ETCDBurnerXorriso::instance();
    ETCDBurnerIsoImage::instance();
    ETCDBurnerCopyDirectoryOnly::registerInDevelopmentSetup();
    Exif::setOrientationEnabled(ETApplicationConfig::instance()->exifOrientation());
    // Print pictures can be far larger than the image reader's default limit
    // of 128 MB of decoded pixels (about 33 megapixels).
    QImageReader::setAllocationLimit(ImageReaderAllocationLimitMB);
    ETImageLoader::installServices();
    // The font choice asks the font lists of "fonts-mac.xml".
    ETFontTester::instance();
    ETImage::setDefaultUseABK(ETConfigEditor::instance()->defaultOptimization());
    QObject::connect(ETConfigEditor::instance(), &ETConfigEditor::defaultOptimizationChanged, ETConfigEditor::instance(),
                     [](bool on) { ETImage::setDefaultUseABK(on); });
}

void installToolkitTranslator()
{
    // The toolkit's own texts (standard buttons such as "Ja", "Nein",
    // "Abbrechen" and the file dialogs) in the language of the program; the
    // application configuration sets that locale.
    ETApplicationConfig::instance();
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void initStartup()
{
    ETRoot::installTranslators(QStringLiteral("egal"));
    installToolkitTranslator();
    ETPlatformIndependent::logSystemInfo();
    // The shared PDF printer is made on the GUI thread.
    ETPDFPrinter::instance();
    // A generic edition starts with the retail partner chosen last.
    if (ETKeyAccountManager::instance()->isGeneric()) {
        ETGenericKeyAccountController* partners = ETGenericKeyAccountController::instance();
        partners->restoreStoredPartner();
        partners->initDefaultPartner();
    }
}

void initRegistries()
{
    ETSplashScreen* splash = ETSplashScreen::instance();
    splash->showMessage(QCoreApplication::translate("zelk", "Vorlagen initalisieren"));
    // The templates load on a worker while the start goes on.
    ETTemplateRegistryWatcher::instance()->initTemplateRegistry();
    ETFileSystemWatcher::instance();
    splash->showMessage(QCoreApplication::translate("zelk", "Übersetzungen initalisieren"));
    // Category sets travel in queued signals and combo-box entries by name.
    ETThematicCategorySet::registerMetaType();
    ETThematicCategoryTranslationRegistry::instance();
    splash->showMessage(QCoreApplication::translate("zelk", "Cliparts initalisieren"));
    // The registry reports its reading progress under its creation lock.
    ETSplashStatus::install([](const QString& text) { ETSplashScreen::instance()->showStatus(text); });
    ETDecorationRegistry::instance();
}

int runPriceUpdate()
{
    return ETProductUpdateWizard::instance()->exec() ? 0 : 1;
}

QStringList startArguments(const QStringList& words, int firstPlainArgument)
{
    QStringList arguments;
    for (int i = firstPlainArgument; i < words.size(); ++i) {
        // A word some launchers add; never a document.
        if (words.at(i).toLower() != QLatin1String("/o9i7"))
            arguments.append(startFolderPath(words.at(i)));
    }
    return arguments;
}

void startRetailChain(const QStringList& words, int firstPlainArgument)
{
    int next = firstPlainArgument;
    QString folder;
    if (next < words.size()) {
        folder = startFolderPath(words.at(next++));
    } else {
        qWarning("*Vemo mode*: requested, but no directory specified. Assuming root directory.");
    }
    QString product;
    if (next < words.size()) {
        product = words.at(next++);
        ETProductRegistry::instance()->setDefaultImageProduct(product);
    } else {
        qWarning("*Vemo mode*: No product to start with was specified. Assuming standard foto 11x15.");
        ETProductRegistry::instance()->setDefaultImageProduct(QStringLiteral("11"));
    }
    ETProgramStartHandler::instance()->startRetailChainMode(folder, product);
}

void importPictures(const QString& source)
{
    const QString target = ETRequesterController::instance()->getExistingDirectory(
        QString(), true, QCoreApplication::translate("zelk", "Dateien kopieren nach ..."), nullptr);
    const QDir sourceDir(source);
    if (!target.isEmpty() && QDir(target).absolutePath() == sourceDir.absolutePath())
        return;
    if (target.isEmpty()) {
        ETConfigGeneral::instance()->setPhotoShowFolder(source);
        return;
    }
    const QDir targetDir(target);
    const QFileInfoList files = sourceDir.entryInfoList(ETImageLoader::fileFilters(), QDir::Files, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        // QFile::copy never overwrites an existing file.
        QFile::copy(file.absoluteFilePath(), targetDir.absoluteFilePath(file.fileName()));
    }
    ETConfigGeneral::instance()->setPhotoShowFolder(target);
}

void startPhotoShow()
{
    QString folder = ETConfigGeneral::instance()->photoShowFolder();
    if (folder.isEmpty())
        return;
    // For this run only: the prints mode opens without its question.
    ETConfigEditor::instance()->setShowFotoModeEnterDialog(false);
    ETApplicationController::instance()->gotoFotoMode(PRODUCT_GROUP_PREMIUMFOTO);
    QList<ETImage*> images;
    for (;;) {
        if (QFileInfo(folder).isDir()) {
            const QFileInfoList files =
                QDir(folder).entryInfoList(ETImageLoader::fileFilters(), QDir::Files, QDir::Unsorted);
            // The pictures the lists show for these files: an edit saved in
            // the show reaches their thumbnails.
            for (const QFileInfo& file : files) {
                if (ETImage* picture = ETItemRegistry::instance()->imageForFile(file))
                    images.append(picture);
            }
            if (!images.isEmpty())
                break;
        }
        ETRequesterController* requester = ETRequesterController::instance();
        requester->information(QCoreApplication::translate("zelk", "Keine Bilder"),
                               QCoreApplication::translate("zelk", "Im aktuellen Ordner befinden sich keine Bilder. "
                                                                   "Bitte wählen Sie einen Ordner mit Bildern aus."));
        folder = requester->getExistingDirectory(QDir::currentPath(), true,
                                                 QCoreApplication::translate("zelk", "Wählen Sie einen Ordner"),
                                                 nullptr);
        if (folder.isEmpty())
            break;
    }
    if (!images.isEmpty())
        ETBestShowController::instance()->start(BestShowFeatures, images, nullptr);
    ETRoot::showMainWindowMaximized();
}

int run(int firstPlainArgument)
{
    const QStringList words = QCoreApplication::arguments();
    if (ETProductUpdateWizard::instance()->isAutomatic())
        return runPriceUpdate();
    if (ETGenerateCalendarienAsPDF::instance()->isRequested())
        return ETGenerateCalendarienAsPDF::instance()->run(words);
    ETSplashScreen::instance()->showMessage(QCoreApplication::translate("zelk", "Starten der Applikation"));
    ETSaveInBackground::instance()->startIfEnabled();
    const bool retailChain = ETConfigGeneral::instance()->retailStartMode();
    if (retailChain)
        startRetailChain(words, firstPlainArgument);
    ETRoot::start(true);
    if (const int status = ETRoot::applicationFactory()->startStatus(); status != 0)
        return status;
    if (!retailChain)
        ETProgramStartHandler::instance()->handleArguments(startArguments(words, firstPlainArgument));
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, ETOrderGroup::instance(), &ETOrderGroup::removeAll);
    ETProgramStartHandler::instance()->start();
    // The splash screen closes as soon as the main window is shown.
    ETSplashScreen::instance()->closeWhenShown(ETRoot::mainWindow());
    // After the start: the update check, then the offer of the saved cart,
    // then that of the restore copy of a run that did not quit.
    auto* delayed = new QTimer(qApp);
    delayed->setSingleShot(true);
    QObject::connect(delayed, &QTimer::timeout, ETProgramUpdateController::instance(),
                     &ETProgramUpdateController::autoUpdate);
    QObject::connect(delayed, &QTimer::timeout, ETOrderSaver::instance(), &ETOrderSaver::restoreAll);
    QObject::connect(delayed, &QTimer::timeout, ETRestoreCopyOffer::instance(), &ETRestoreCopyOffer::offer);
    delayed->start(DelayedStartMs);
    startPhotoShow();
    installCloseAfterStartHook();
    return QCoreApplication::exec();
}

namespace {

// The theme books, made (their files read) when a product family first asks.
class ETThemeLookupOnFirstUse final : public ETThemeLookup
{
public:
    bool hasTheme(const QString& id) const override { return ETThemeFactory::instance()->hasTheme(id); }
    QList<Theme> themes() const override { return ETThemeFactory::instance()->themes(); }
};

} // namespace

void installProgramSeams()
{
    // The "?" of dialog header bars opens the help as the head line's does,
    // and their price list link the head line's price list.
    ETDialogHeader::setHelpLauncher([] { ETHeadlineController::instance()->showHelp(); });
    ETDialogHeader::setPriceListLauncher([] { ETHeadlineController::instance()->showPriceList(); });
    // The document makes its areas' items and its spreads' scenes through the canvas.
    ETGraphicsCanvasMaker::install();
    // It downloads dropped online pictures and reads locr logins through the online services.
    ETOnlineServiceAccess::install();
    // The editor asks the locr connector for the special key an ordered item carries.
    ETLocrKeyAccess::install();
    // The product configurations make their page surroundings when a page
    // first asks for one.
    ETSurroundingMaker::install(ETPhotoFunSurroundingFactory::instance());
    // The product families ask the theme books for their theme lists; the
    // theme files are read when first asked, not at start.
    static ETThemeLookupOnFirstUse themesOnFirstUse;
    ETThemeLookup::install(&themesOnFirstUse);
    // Product conversions and the product panel reach the editor through its access.
    ETPhotoFunEditorAccess::install();
    // The canvas's items, backgrounds and selection reach the editor through its access.
    ETPhotoFunCanvasEditorAccess::install();
    // The cart restores DVD lines into the DVD mode's slideshow, gives
    // dropped pictures the prints mode's product, edits a line's picture in
    // the photo viewer and leads to the modes, the editor, the order-way
    // question and the order wizard, each through a seam of its own.
    ETApplicationCartSlideshow::install();
    ETApplicationCartPrints::install();
    ETApplicationCartViewer::install();
    ETApplicationCartNavigation::install();
    // The editor puts its products into the cart through the cart's intake.
    ETApplicationCartIntake::install();
    // The picture lists, the left side and the editor show and edit pictures
    // in the photo viewer, open the online search and download online
    // pictures through their access.
    ETApplicationPictureAccess::install();
    // The shell's factories and dialog headers make their buttons through
    // the composition root's button factory.
    ETFactoryButtonsAbstract::install(ETRoot::buttonFactory());
    // Items take their numbers and order files their folder from the order
    // processing's pool, and make their preparation jobs through its maker.
    ETImageDiskHandling::install(ETImageDiskHandlingPool::instance());
    ETOptimizeJobMaker::install();
    // The lab requests read the customer record of the order wizard.
    ETCustomer::installAccess();
    // The image browser's similarity filter compares through the assistants' engine.
    ETImageSimilarity::install(ETAutoImageSimilarity::instance());
    // The editor lays out pages and runs its assistants through the
    // automatic layout; the assistant's picture pool takes the pictures the
    // program was started with, once.
    ETAutoLayoutAccessAdapter::install();
    ETAutoBookDialogTabImages::setStartPicturesSource([] { return ETProgramStartHandler::instance()->takePictures(); });
    // A wizard that asks for it runs the program update check once accepted
    // (no price update follows), unless the user switched the automatic
    // search for updates off in the preferences: this search is one too.
    ETWizard::setUpdateCheck([] {
        if (ETConfigGeneral::instance()->showWarningLastUpdate())
            ETProgramUpdateController::instance()->exec(false);
    });
}

int zelkMain(int argc, char** argv)
{
    qWarning("Release Mode");
    // A question for the usage is answered before the window system is
    // asked for (which may not be there at all).
    {
        QStringList words;
        for (int i = 0; i < argc; ++i)
            words << QString::fromLocal8Bit(argv[i]);
        if (int status = 0; usageRequested(words, &status))
            return status;
    }
    // The program folder becomes the working folder below; the paths of the
    // command line, and the catalogue dump of "-p", count from the folder
    // the program was started in.
    const QString startFolder = QDir::currentPath();
    setStartFolder(startFolder);
    ZelkApplication app(argc, argv);
    // Every way out of here stops and joins the background workers before
    // the application goes: a job started below (the probe that loads the
    // image format plug-ins, the templates' first reading) must not run on
    // while the process tears down, as the probe did when the catalogue dump
    // ended at once on an unwritable file.
    struct WorkersJoinedOnReturn
    {
        ~WorkersJoinedOnReturn() { ETBackgroundJobManager::instance(false); }
    } workersJoined;
    // The font database (the font configuration read, the families listed)
    // is filled on a worker while the start goes on: the splash screen's
    // version line, the program's first text, would otherwise wait for it.
    // The database is safe to fill from any thread; the worker ends before
    // the application object goes.
    std::future<void> fontsRead = std::async(std::launch::async, [] { QFontDatabase::families(); });
    // The toolkit's accessibility bridge connects to the session bus when
    // the first window (the splash screen) is shown, and the window's thread
    // waits for the connection there. Asked for here, the connection is made
    // on a worker while the start goes on, and the bridge finds it made (or
    // found missing). The connection is the toolkit's shared one, safe to
    // make from any thread; the worker ends before the application goes.
    std::future<void> sessionBusConnected =
        std::async(std::launch::async, [] { QDBusConnection::sessionBus(); });
    // User messages of the platform layer and the readers go to the requester.
    ETRequesterController::connectProgramSeams();
    // The About text names the spell checker; naming it reads no dictionary,
    // which the checker loads on its first real use.
    ETRequesterController::setSpellCheckerName([] { return ETSpellCheckerHunspell::checkerName(); });
    initPluginPath();
    // A start that cannot go on says why on the error output and ends with
    // status 1, its workers joined: no abort, no core dump.
    if (QString failure; !initPaths(&failure))
        return endStart(failure);
    installProgramSeams();

    const ZelkOptionResult options = readOptions(QCoreApplication::arguments());
    if (options.outcome == ZelkOptionResult::Fatal)
        return endStart(options.fatalMessage);
    if (options.dumpProductList) {
        ETOrderingDetails::instance()->load();
        QDir::setCurrent(startFolder);
        return ETProductListDump().writeLists() ? 0 : 1;
    }
    if (options.outcome == ZelkOptionResult::Exit)
        return options.exitStatus;

    // The resource folder is settled: the splash picture is decoded on a
    // worker while the services are set up.
    if (!options.priceUpdate)
        ETSplashScreen::instance()->readPictureAhead();
    connectServices();
    if (!options.priceUpdate) {
        initStartup();
        // The price lists are parsed on a thread of their own meanwhile (the
        // key accounts are settled now): the start page's first build
        // needs the catalogue.
        ETProductRegistry::readPriceListsAhead();
        // The operating-system check never refuses on Linux.
        ETSplashScreen::instance()->show();
        // The start page's layout and pictures are read while the splash
        // screen shows, and the image format plug-ins are loaded (the menu
        // bar's first icon would load them all on this thread). Asked for
        // here, the reading, the loading and the start of the workers fall
        // into the time the window system takes for the splash's first
        // frame, which its first status line waits for.
        if (!options.calendarBatch)
            ETStartPageWidget::readLayoutAhead();
        ETImageLoader::loadFormatPluginsInBackground();
        initRegistries();
        if (options.calendarBatch)
            ETSplashScreen::instance()->hide();
    }

    // The batch's relative paths (parameter file, output folder) are those of
    // the folder it was started in, not of the program folder.
    if (options.calendarBatch)
        QDir::setCurrent(startFolder);
    const int result = run(options.firstPlainArgument);

    ETLogger::instance()->close();
    ETBackgroundJobManager::instance(false); // stops and joins the workers
    return result;
}
