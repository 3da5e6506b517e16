// libFuzzer target: bytes as a template file. The input is written as the
// first page of an SVG template in a temporary content root (so that a
// multi-page file may name itself and the page beside it) and its root goes
// through the loading job's dispatch: "svg", "contents" and "templates" roots
// are read by their readers. Every template's identifier, chain and area
// statistics are asked for; then all are deleted.
// fuzz-library: zelkcore
#include "ETJobLoadTemplateFile.h"
#include "ETTemplate.h"
#include "ETTemplateAreaStatistics.h"
#include "ETTemplateFileRecord.h"
#include "fuzz_common.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QString g_page;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zelkfuzz::startHeadlessApplication(argc, argv);
    zelkfuzz::silenceMessages();
    static QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/categories/t");
    QDir().mkpath(folder);
    g_page = folder + QStringLiteral("/fuzz_1.svg");
    QFile second(folder + QStringLiteral("/fuzz_2.svg"));
    if (second.open(QIODevice::WriteOnly)) {
        second.write("<svg width='100' height='100'><metadata><zelk:template><zelk:product>BKQ6</zelk:product>"
                     "</zelk:template></metadata><g zelk:layertype='transfer'><image/></g></svg>");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QFile page(g_page);
    if (!page.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    page.write(bytes);
    page.close();
    QDomDocument document;
    if (!document.setContent(bytes))
        return 0;
    ETTemplateFileRecord record{QFileInfo(g_page)};
    ETJobLoadTemplateFile::readRoot(document.documentElement(), &record);
    for (ETTemplate* templ : record.templates()) {
        (void)templ->identifier().size();
        (void)templ->pageCount();
        (void)templ->rootTemplate();
        const std::unique_ptr<ETTemplateAreaStatistics> statistics(templ->areaStatistics());
    }
    qDeleteAll(record.templates());
    return 0;
}
