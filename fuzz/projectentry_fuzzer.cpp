// libFuzzer target: a whole project file through the project-file entry.
// The first input byte picks the kind: even bytes a "qpt" project (the rest
// is the file), odd bytes a legacy "pbf" book (the rest is its plain text,
// scrambled as the old program stored it). Each input is loaded into a new
// photo book of the demo catalogue, with every message box answered at once.
// fuzz-library: zelkonline zelkeditor zelkcanvas zelkcore
// fuzz-packages: Qt6Xml
#include "ETItemFotoBookLoader.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETProductType.h"
#include "ETVersionConfig.h"
#include "ETXMLFileReaders.h"
#include "project_fuzz_setup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QString g_folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_folder = QDir(zelkfuzz::setUpProjectFuzzing(argc, argv)).filePath(QStringLiteral("projekte"));
    if (!QDir().mkpath(g_folder))
        std::abort();
    ETVersionConfig::instance()->setVersion(QStringLiteral("9.0.0"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool legacy = (data[0] & 1) != 0;
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    if (legacy)
        bytes = scrambleXmlBytes(bytes);
    const QString path = g_folder + (legacy ? QStringLiteral("/buch.pbf") : QStringLiteral("/buch.qpt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();

    std::unique_ptr<ETPhotoFunModel> model(
        ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(QStringLiteral("BKQ6"))));
    (void)ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get());
    zelkfuzz::buildTexts(model.get());
    zelkfuzz::closeDocument(model);
    return 0;
}
