// libFuzzer target: bytes as a decoration file. The input is written into a
// decoration folder of a temporary content root (beside two small SVGs and a
// picture outside the root) and read with ETDecorationRegistry::loadXML by a
// registry of its own; every decoration's unique name, categories and 16 x 16
// preview are taken (each drawn once at the highest level first). The target aborts when a decoration points at a picture
// outside the decoration folder.
// fuzz-library: zelkcore
#include "ETConfigGeneral.h"
#include "ETDecorationClipart.h"
#include "ETDecorationFading.h"
#include "ETDecorationRegistry.h"
#include "fuzz_common.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QString g_folder;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zelkfuzz::startHeadlessApplication(argc, argv);
    zelkfuzz::silenceMessages();
    // Removed when the process ends, like the other targets' folders.
    static QTemporaryDir rootFolder;
    if (!rootFolder.isValid())
        std::abort();
    const QDir root(rootFolder.path());
    root.mkpath(QStringLiteral("content/decorations/sub"));
    root.mkpath(QStringLiteral("content/decorations2"));
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
                           "<rect width=\"10\" height=\"10\" fill=\"#000\"/></svg>";
    g_folder = QFileInfo(root.filePath(QStringLiteral("content/decorations"))).canonicalFilePath();
    if (!writeFile(g_folder + QStringLiteral("/star.svg"), svg) || !writeFile(g_folder + QStringLiteral("/sub/soft.svg"), svg)
        || !writeFile(root.filePath(QStringLiteral("content/decorations2/n.svg")), svg)
        || !writeFile(root.filePath(QStringLiteral("secret.svg")), svg))
        std::abort();
    QFile::link(root.filePath(QStringLiteral("secret.svg")), g_folder + QStringLiteral("/link.svg"));
    ETConfigGeneral::instance()->setPhotoFunRootPath(root.filePath(QStringLiteral("content")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = g_folder + QStringLiteral("/sub/input.xml");
    if (!writeFile(file, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
        std::abort();
    ETDecorationRegistry registry;
    registry.loadXML(QStringList{file});
    const QString inside = g_folder + QLatin1Char('/');
    for (ETAbstractDecoration* decoration : registry.decorations()) {
        (void)decoration->uniqueName().size();
        (void)decoration->categories().names();
        (void)decoration->toString();
        // Drawn at once first: previews then need no background loading,
        // whose jobs would outlive this input's decorations.
        QImage scratch(8, 8, QImage::Format_ARGB32);
        QPainter painter(&scratch);
        if (auto* clipart = qobject_cast<ETDecorationClipart*>(decoration))
            clipart->paint(&painter, QRectF(0, 0, 8, 8), 4);
        else if (auto* fading = qobject_cast<ETDecorationFading*>(decoration))
            fading->paint(&painter, QRectF(0, 0, 8, 8), 4);
        painter.end();
        if (decoration->image(QSize(16, 16)).size() != QSize(16, 16))
            std::abort();
        for (const QString& path : decoration->svgFilePaths()) {
            const QString resolved = QFileInfo(path).exists() ? QFileInfo(path).canonicalFilePath() : QDir::cleanPath(path);
            if (!resolved.startsWith(inside) && resolved != g_folder)
                std::abort();
        }
    }
    return 0;
}
