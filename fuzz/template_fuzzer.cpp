// libFuzzer target: bytes as a template list. Every "template" element goes
// through the template reader, then the identifier, bindings, background id,
// area statistics, the areas made for a stand-in page and the list preview.
// The reader's classes are toolkit objects with signals, so the target links
// the program's library instead of naming single sources.
// fuzz-library: zelkcore
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPage.h"
#include "ETTemplate.h"
#include "ETTemplateAreaStatistics.h"
#include "ETTemplateFactoryXML.h"
#include "fuzz_common.h"

#include <QApplication>
#include <QDomDocument>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// A page of a fixed size on the left of its spread.
class FuzzPage : public ETPhotoFunPage
{
public:
    FuzzPage() : ETPhotoFunPage(nullptr, NORMALPAGE) {}
    QSize usableSize() const override { return QSize(2100, 2970); }
    ETPhotoFunPageAlignment modelAlignment() const override { return ALIGNLEFT; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Never destroyed: the font caches of the previews stay reachable
    // through it until the process ends.
    zelkfuzz::startHeadlessApplication(argc, argv);
    zelkfuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QDomDocument document;
    if (!document.setContent(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
        return 0;
    const QDomElement root = document.documentElement();
    const QString theme = root.attribute(QStringLiteral("theme"));
    const QDomNodeList elements = document.elementsByTagName(QStringLiteral("template"));
    FuzzPage page;
    for (int i = 0; i < elements.size(); ++i) {
        const std::unique_ptr<ETTemplate> templ(ETTemplateFactoryXML::instance()->createTemplate(elements.at(i), theme));
        (void)templ->identifier().size();
        (void)templ->bindings();
        (void)templ->backgroundId();
        const std::unique_ptr<ETTemplateAreaStatistics> statistics(templ->areaStatistics());
        ETPhotoFunAreaList areas = templ->createAreasForPage(&page);
        areas.deleteAll();
        // Only the synthetic layout preview: file previews would read the disk.
        templ->setAutoThumb(0);
        (void)templ->preview().size();
    }
    return 0;
}
