// libFuzzer target: one page element of a version-1.0 project document. The
// input is parsed as XML and its root handed to the SVG page reader for the
// right page of a two-page spread, with a picture folder holding a.jpg and a
// few templates in the registry; "@PICTURES@" in the input stands for that
// folder. The target aborts when an area lands elsewhere than on the first
// page or has no size; the spread is then deleted with every area read.
// fuzz-library: zelkonline zelkeditor zelkcanvas zelkcore
// fuzz-packages: Qt6Xml
#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageGeometry.h"
#include "ETPhotoFunSVGRenderer.h"
#include "ETTemplate.h"
#include "ETTemplateRegistry.h"
#include "project_fuzz_setup.h"

#include <QDir>
#include <QDomDocument>
#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QString g_pictures;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// A page of 2000 x 1500 tenths of a millimetre with a small bleed, in no document.
class FuzzPage : public ETPhotoFunPage
{
public:
    FuzzPage()
        : ETPhotoFunPage(nullptr, NORMALPAGE)
        , myGeometry(QSize(2000, 1500), ETPhotoFunMargins{30, 30, 20, 20}, ETPhotoFunMargins(), 1, 0)
    {
    }
    ETPhotoFunPageGeometry pageGeometry() const override { return myGeometry; }

private:
    ETPhotoFunPageGeometry myGeometry;
};

void addTemplate(const QString& name, int backgroundType, int first, int second, const QString& suffix,
                 const QString& folder)
{
    auto* templ = new ETTemplate();
    templ->setName(name);
    templ->setCategory(2);
    templ->setBackgroundType(backgroundType);
    // Identifier: name, width, height, first theme, then the PDF name.
    templ->setSize(QSize(first, second));
    const QStringList parts = suffix.split(QLatin1Char(','));
    templ->setThemes({parts.first()});
    if (parts.size() > 1)
        templ->setPdfName(parts.at(1));
    templ->fileParts().setKind(1);
    templ->fileParts().setFolder(folder);
    templ->setFileName(QStringLiteral("vorlage.jpg"));
    ETTemplateRegistry::instance()->addTemplate(templ);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const QDir dir(zelkfuzz::startApplication(argc, argv));
    g_pictures = dir.filePath(QStringLiteral("bilder"));
    const QString templates = dir.filePath(QStringLiteral("vorlagen"));
    if (!QDir().mkpath(g_pictures) || !QDir().mkpath(templates))
        std::abort();
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QImage background(300, 200, QImage::Format_RGB32);
    background.fill(Qt::yellow);
    if (!photo.save(g_pictures + QStringLiteral("/a.jpg"), "JPEG")
        || !background.save(templates + QStringLiteral("/vorlage.jpg"), "JPEG"))
        std::abort();
    addTemplate(QStringLiteral("Urlaub"), 1, 2000, 1500, QStringLiteral("normal,hoch"), templates);
    addTemplate(QStringLiteral("Rahmen/blau"), 16, 0, 0, QStringLiteral("x"), templates);
    addTemplate(QStringLiteral("Maske"), 2, 0, 0, QStringLiteral("x"), templates);
    addTemplate(QStringLiteral("Vollbild"), 4, 0, 0, QStringLiteral("x"), templates);
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    bytes.replace("@PICTURES@", g_pictures.toUtf8());
    QDomDocument document;
    // A document that does not parse keeps what was read before the error.
    (void)document.setContent(bytes);

    auto left = std::make_unique<FuzzPage>();
    auto right = std::make_unique<FuzzPage>();
    auto bundle = std::make_unique<ETFotoBookPageBundle>();
    bundle->appendPages({left.get(), right.get()});
    ETPhotoFunSVGRenderer::instance()->loadPage(document.documentElement(), right.get(), QDir(g_pictures));
    if (!right->areas().isEmpty())
        std::abort();
    for (ETPhotoFunArea* area : left->areas()) {
        if (area->rect().width() <= 0 || area->rect().height() <= 0 || area->signalsEnabled())
            std::abort();
    }
    // The pages own their areas; the spread goes first, as a document drops it.
    bundle.reset();
    right.reset();
    left.reset();
    return 0;
}
