// A page of settable size and alignment for the template tests, and the
// template list fixture read into templates.
#pragma once

#include "ZelkTest.h"

#include "ETPhotoFunPage.h"
#include "ETTemplate.h"
#include "ETTemplateFactoryXML.h"

#include <QDomDocument>
#include <QFile>

#include <memory>
#include <vector>

namespace TemplateTestSupport {

class StandInPage : public ETPhotoFunPage
{
public:
    StandInPage(const QSize& size, ETPhotoFunPageAlignment alignment)
        : ETPhotoFunPage(nullptr, NORMALPAGE), mySize(size), myAlignment(alignment)
    {
    }

    QSize usableSize() const override { return mySize; }
    ETPhotoFunPageAlignment modelAlignment() const override { return myAlignment; }

private:
    QSize mySize;
    ETPhotoFunPageAlignment myAlignment;
};

// The templates of a template list file, each with the file's folder.
inline std::vector<std::unique_ptr<ETTemplate>> readTemplateList(const QString& path)
{
    std::vector<std::unique_ptr<ETTemplate>> templates;
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return templates;
    const QDomElement root = document.documentElement();
    const QString theme = root.attribute(QStringLiteral("theme"));
    for (QDomElement e = root.firstChildElement(QStringLiteral("template")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("template"))) {
        std::unique_ptr<ETTemplate> templ(ETTemplateFactoryXML::instance()->createTemplate(e, theme));
        templ->fileParts().setKind(1);
        templ->fileParts().setFolder(QFileInfo(path).absolutePath() + QLatin1Char('/'));
        templates.push_back(std::move(templ));
    }
    return templates;
}

} // namespace TemplateTestSupport
