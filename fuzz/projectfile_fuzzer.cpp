// libFuzzer target: a whole project file. The input is parsed as XML and its
// root read by the project reader into a fresh photo book over the program's
// shipped resources, with a picture folder holding a.jpg and a background
// template in the registry. Windows the reader opens are closed at once. The
// target aborts when an area has no size or still has its signals held
// back, or when a picture's master is not a picture file.
// fuzz-library: zelkcore
// fuzz-packages: Qt6Xml
#include "ETImage.h"
#include "ETItemFotoBookLoaderVersion3_0.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETRequesterAnswerSource.h"
#include "ETTemplate.h"
#include "ETTemplateRegistry.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QString g_project;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Every window is closed without an answer.
class ClosingAnswers : public ETRequesterAnswerSource
{
public:
    void execMessageBox(QMessageBox*) override {}
    int execDialog(QDialog*) override { return 0; }
    QString execFileDialog(const FileRequest&) override { return QString(); }
    bool progressCanceled(QProgressDialog*) override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    static ClosingAnswers answers;
    ETRequesterAnswerSource::install(&answers);
    // The shipped catalogue: the repository's resources beside this file's
    // folder (an absolute path under fuzz/run), else the build's copy.
    QString resources = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../resources");
    if (!QFileInfo::exists(resources + QStringLiteral("/keyaccount.xml")))
        resources = QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources");
    if (!ETPlatformIndependent::setResourceDir(QDir(resources).absolutePath())
        || !ETPlatformIndependent::setWriteableResourceDir(dir.filePath(QStringLiteral("schreibbar"))))
        std::abort();
    g_project = dir.filePath(QStringLiteral("projekt"));
    const QString pictures = g_project + QStringLiteral("/Urlaub_qpt-Dateien");
    if (!QDir().mkpath(pictures))
        std::abort();
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    if (!photo.save(pictures + QStringLiteral("/a.jpg"), "JPEG")
        || !photo.save(pictures + QStringLiteral("/a_alpha.png"), "PNG"))
        std::abort();
    auto* templ = new ETTemplate();
    templ->setName(QStringLiteral("Urlaub"));
    templ->setCategory(2);
    templ->setBackgroundType(1);
    templ->setThemes({QStringLiteral("normal")});
    templ->fileParts().setKind(1);
    templ->fileParts().setFolder(pictures);
    templ->setFileName(QStringLiteral("a.jpg"));
    ETTemplateRegistry::instance()->addTemplate(templ);
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QDomDocument document;
    // A document that does not parse keeps what was read before the error.
    (void)document.setContent(bytes);

    const ETProductType type(6);
    std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
    if (!model)
        std::abort();
    const QDir project(g_project);
    ETItemFotoBookLoaderVersion3_0::instance()->loadFotoBook(document.documentElement(), model.get(), project,
                                                             QDir(g_project + QStringLiteral("/Urlaub_qpt-Dateien")));
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        for (ETPhotoFunArea* area : page->areas()) {
            if (area->rect().width() <= 0 || area->rect().height() <= 0 || !area->signalsEnabled())
                std::abort();
            // Master pictures are linked only from existing picture files.
            if (ETImage* image = area->image(); image && image->masterImage() != image
                                                && !QFileInfo(image->masterImage()->absoluteFilePath()).isFile())
                std::abort();
        }
    }
    return 0;
}
