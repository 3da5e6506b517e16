// Set-up of the project-file tests: the catalogue of the product-item
// fixtures (photo book BKQ6, calendar YRQ13, gift ZGE011), background
// templates of every content kind over one picture, a clipart and a fading,
// pictures made in a temporary folder, and helpers that compare written
// files as parsed documents.
#pragma once

#include "../products/ProductTestSupport.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETDecorationRegistry.h"
#include "ETImage.h"
#include "ETItemFotoBookLoaderVersion3_0.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETTemplate.h"
#include "ETTemplateRegistry.h"
#include "ETXMLBuilder.h"

#include <QDir>
#include <QDomDocument>
#include <QImage>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace ProjectV3 {

// Content kinds of page backgrounds.
inline const QList<int>& contentKinds()
{
    static const QList<int> kinds = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024};
    return kinds;
}

// The name of the test background template of a content kind.
inline QString templateName(int kind)
{
    return QStringLiteral("Hintergrund%1").arg(kind);
}

// Writes "default.xml" of the resource folder with or without the locr
// service and reads it again.
inline bool setLocrService(const QString& resources, bool on)
{
    const QByteArray text = QByteArray("<config><keyaccountname>Test</keyaccountname><language>de</language>"
                                       "<country>82</country><currency>EUR</currency>")
                            + (on ? "<useLocrService>true</useLocrService>" : "") + "</config>";
    if (!ZelkTest::writeFile(resources + QStringLiteral("/default.xml"), text))
        return false;
    ETApplicationConfig::instance()->load();
    return ETApplicationConfig::instance()->useLocrService() == on;
}

// A picture file of the size and colour (PNG when the name says so).
inline bool makePicture(const QString& path, const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path);
}

struct Environment
{
    QString resources;
    // Pictures of the documents ("a.jpg" 400x300, "b.jpg" 300x400).
    QString pictures;
    QString backgroundPicture;
};

// A background template of the content kind over the picture file.
inline void addBackgroundTemplate(const QString& name, int kind, const QString& theme, const QString& picture)
{
    auto* templ = new ETTemplate();
    templ->setName(name);
    templ->setCategory(2);
    templ->setBackgroundType(kind);
    // Identifier: name, width, height, theme, picture file.
    templ->setSize(QSize(0, 0));
    templ->setThemes({theme});
    templ->fileParts().setKind(1);
    templ->fileParts().setFolder(QFileInfo(picture).absolutePath());
    templ->setFileName(QFileInfo(picture).fileName());
    ETTemplateRegistry::instance()->addTemplate(templ);
}

// Resources, templates and decorations; empty resources on failure.
inline Environment prepare()
{
    Environment env;
    env.resources = ProductTestSupport::useResources(ZelkTest::fixture(QStringLiteral("model/items")));
    if (env.resources.isEmpty() || !setLocrService(env.resources, true))
        return Environment();
    env.pictures = ZelkTest::makeTempDir(QStringLiteral("pictures"));
    const QString templates = ZelkTest::makeTempDir(QStringLiteral("templates"));
    env.backgroundPicture = templates + QStringLiteral("/hg.jpg");
    if (!makePicture(env.pictures + QStringLiteral("/a.jpg"), QSize(400, 300), Qt::red)
        || !makePicture(env.pictures + QStringLiteral("/b.jpg"), QSize(300, 400), Qt::blue)
        || !makePicture(env.backgroundPicture, QSize(600, 300), Qt::green))
        return Environment();

    ETTemplateRegistry* registry = ETTemplateRegistry::instance();
    registry->removeAllTemplates();
    for (const int kind : contentKinds())
        addBackgroundTemplate(templateName(kind), kind, QStringLiteral("normal"), env.backgroundPicture);

    const QString decorations = templates + QStringLiteral("/deko.xml");
    if (!ZelkTest::writeFile(decorations,
                             "<decorations>"
                             "<decoration type=\"clipart\"><clipart file=\"stern.svg\"/></decoration>"
                             "<decoration type=\"fading\"><fading file=\"nebel.svg\"/></decoration>"
                             "</decorations>")
        || !ETDecorationRegistry::instance()->loadXML(QFileInfo(decorations)))
        return Environment();
    return env;
}

// A new document of the product type with its default pages.
inline std::unique_ptr<ETPhotoFunModel> document(const ETProductType& type)
{
    std::unique_ptr<ETPhotoFunModel> model(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
    if (model)
        model->setUp(type, QStringLiteral("normal"));
    return model;
}

inline ETProductType bookType()
{
    return ETProductType(6);
}

inline ETProductType calendarType()
{
    return ETProductType(113);
}

inline ETProductType giftType()
{
    return ETProductType(QStringLiteral("ZGE011"), 200);
}

inline ETImage* picture(const Environment& env, const QString& name)
{
    return ETItemRegistry::instance()->imageForFile(QFileInfo(env.pictures + QLatin1Char('/') + name));
}

// A text of the element and its subtree with attributes in name order, one
// line per element; attributes named in skip are left out, and text nodes
// show their values only when asked.
inline void canonical(const QDomNode& node, int depth, const QStringList& skip, QString* out, bool texts = true)
{
    if (node.isText()) {
        *out += QString(depth, QLatin1Char(' ')) + QStringLiteral("#text ") + (texts ? node.nodeValue() : QString())
                + QLatin1Char('\n');
        return;
    }
    if (!node.isElement())
        return;
    const QDomElement element = node.toElement();
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attr = map.item(i).toAttr();
        if (!skip.contains(attr.name()))
            attributes << attr.name() + QStringLiteral("=\"") + attr.value() + QLatin1Char('"');
    }
    std::sort(attributes.begin(), attributes.end());
    *out += QString(depth, QLatin1Char(' ')) + element.tagName() + QLatin1Char(' ') + attributes.join(QLatin1Char(' '))
            + QLatin1Char('\n');
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        canonical(child, depth + 1, skip, out, texts);
}

inline QString canonical(const QDomNode& node, const QStringList& skip = {QStringLiteral("savetime")},
                         bool texts = true)
{
    QString out;
    canonical(node, 0, skip, &out, texts);
    return out;
}

inline QDomDocument parseFile(const QString& path)
{
    QFile file(path);
    QDomDocument doc;
    if (file.open(QIODevice::ReadOnly))
        doc.setContent(file.readAll());
    return doc;
}

// The direct child elements of the node with the tag.
inline QList<QDomElement> childElements(const QDomNode& node, const QString& tag)
{
    QList<QDomElement> result;
    for (QDomElement child = node.firstChildElement(tag); !child.isNull(); child = child.nextSiblingElement(tag))
        result << child;
    return result;
}

// Every element with the tag below the node, in document order.
inline QList<QDomElement> descendants(const QDomNode& node, const QString& tag)
{
    QList<QDomElement> result;
    const QDomNodeList list = node.toElement().elementsByTagName(tag);
    for (int i = 0; i < list.count(); ++i)
        result << list.at(i).toElement();
    return result;
}

} // namespace ProjectV3
