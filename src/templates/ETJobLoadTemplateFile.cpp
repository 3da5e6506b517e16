/*
 * Fills a template file record from XML, either from its file on a job's thread or from a root
 * element already parsed. run() checks the file and passes the root to readRoot(), which picks a
 * parser by tag name and appends the resulting templates to the record in document order. Every
 * template also receives the file's folder, from which its parts are located.
 */
#include "ETJobLoadTemplateFile.h"

#include "ETTemplate.h"
#include "ETTemplateConfig.h"
#include "ETTemplateFactorySVG.h"
#include "ETTemplateFactoryXML.h"
#include "ETTemplateFileRecord.h"
#include "ETTemplateIndexReader.h"
#include "ETXMLFileReaders.h"

#include <QDebug>

ETJobLoadTemplateFile::ETJobLoadTemplateFile(ETTemplateFileRecord* record)
    : ETBackgroundJob(0)
    , myRecord(record)
{
}

void ETJobLoadTemplateFile::run()
{
    bool parsed = false;
    const QFileInfo info = myRecord->fileInfo();
    // Anything but a regular file skips the reader and leaves a null root, so it ends in the same
    // warning as a file that fails to parse.
    const QDomElement root = info.isFile() ? readXmlFile(info, &parsed) : QDomElement();
    // A half-parsed file would give only some of its templates.
    if (root.isNull() || !parsed) {
        qWarning().noquote() << QStringLiteral("could not open template file \"%1\"").arg(info.absoluteFilePath());
        return;
    }
    readRoot(root, myRecord);
}

void ETJobLoadTemplateFile::readRoot(const QDomElement& root, ETTemplateFileRecord* record)
{
    const QString path = record->fileInfo().absoluteFilePath();
    // The folder carries its trailing slash: a record for "/t/a.xml" gives "/t/".
    const QString folder = record->fileInfo().absolutePath() + QLatin1Char('/');
    ETTemplateList& templates = record->templates();
    const QString kind = root.tagName();
    if (kind == QLatin1String("svg")) {
        for (ETTemplate* templ : ETTemplateFactorySVG::instance()->parseTemplatesLocked(root, path)) {
            templ->fileParts().setFolder(folder);
            templates.append(templ);
        }
    } else if (kind == QLatin1String("templates")) {
        const QString theme = root.attribute(QStringLiteral("theme"));
        // Only "prepend", in any letter case, sets the flag; a missing attribute reads as an empty
        // string and clears it.
        record->setPrepend(root.attribute(QStringLiteral("sort")).toLower() == QLatin1String("prepend"));
        const QString name = QStringLiteral("template");
        for (QDomElement element = root.firstChildElement(name); !element.isNull();
             element = element.nextSiblingElement(name)) {
            ETTemplate* templ = ETTemplateFactoryXML::instance()->createTemplate(element, theme);
            templ->fileParts().setKind(1);
            templ->fileParts().setFolder(folder);
            templates.append(templ);
            // Each variant follows its source directly in the list: with four configurations one
            // element adds five templates. The variants point back to the source for their
            // pictures, so it has to live as long as they do.
            if (templ->isMulticolor()) {
                // The variants are copied before anything asks the source for
                // its identifier, which a copy would keep.
                for (ETTemplateConfig* config : ETTemplateConfig::allConfigurations())
                    templates.append(new ETTemplate(*templ, config));
            }
        }
    } else if (kind == QLatin1String("contents")) {
        const QString name = QStringLiteral("content");
        for (QDomElement content = root.firstChildElement(name); !content.isNull();
             content = content.nextSiblingElement(name)) {
            // One "content" element can yield several templates, and all of them get the same
            // folder.
            for (ETTemplate* templ : ETTemplateIndexReader::instance()->readContent(content)) {
                templ->fileParts().setFolder(folder);
                templates.append(templ);
            }
        }
    } else {
        qWarning().noquote() << QStringLiteral("Unknown Template Format in \"%1\"").arg(path);
    }
}
