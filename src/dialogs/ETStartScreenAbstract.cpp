/*
 * Supplies the building blocks shared by both start-screen forms, mostly as static functions that
 * map one layout element to one widget or action. Elements come in as XML attributes; pictures are
 * fetched through the shared picture cache, fonts and sizes through the XML reader. Widgets belong
 * to the parent passed in, while a created action belongs to the caller. The only state is the
 * layout document, freed with the screen, and one static list of offered product ids that outlives
 * each screen.
 */
#include "ETStartScreenAbstract.h"

#include "ETButtonImageSet.h"
#include "ETEnumRegistry.h"
#include "ETPlatformIndependent.h"
#include "ETPushButton.h"
#include "ETStartScreenActionBrowse.h"
#include "ETStartScreenActionCreate.h"
#include "ETStartScreenActionLoad.h"
#include "ETStartScreenActionNone.h"
#include "ETStartScreenPictures.h"
#include "ETXMLReader.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QLabel>
#include <QLinearGradient>
#include <QPalette>
#include <QPixmap>

ETStartScreenAbstract::ETStartScreenAbstract(QDomDocument* layout, QWidget* parent)
    : QWidget(parent)
    , m_layout(layout)
{
}

ETStartScreenAbstract::~ETStartScreenAbstract()
{
    // Runs after the derived destructor: ETStartScreen has by then deleted its pages, which in
    // edit mode were given this document.
    delete m_layout;
}

QStringList& ETStartScreenAbstract::offeredProducts()
{
    // A reference to the one shared list, so callers change it directly; ids are appended without
    // a check for duplicates.
    static QStringList offered;
    return offered;
}

QColor ETStartScreenAbstract::colorFromString(const QString& value)
{
    // The length is tested before trimming, so "#ff0000" is read as red, while the same value with
    // a leading space has eight characters and gives black.
    if (value.length() == 7 && value.startsWith(QLatin1Char('#')))
        return QColor::fromString(value.trimmed());
    return QColor(0, 0, 0);
}

QFileInfo ETStartScreenAbstract::resourceFile(const QString& name)
{
    return QFileInfo(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("startscreen/%1").arg(name)));
}

QStringList ETStartScreenAbstract::stateImageNames(const QString& name, int count)
{
    QStringList names;
    if (name.isEmpty())
        return names;
    // The extension is assumed to be four characters with its dot: "knopf.png" with count 3 gives
    // knopf_a.png, knopf_b.png and knopf_c.png. A longer extension would be split in the wrong
    // place.
    const QString extension = name.right(4);
    const QString base = name.left(name.length() - extension.length());
    for (int i = 0; i < count; ++i)
        names << base + QLatin1Char('_') + QChar(QLatin1Char('a').unicode() + i) + extension;
    return names;
}

void ETStartScreenAbstract::setBackground(QWidget* widget, const QColor& colour)
{
    // A child widget does not fill its own background by default; without this the palette colour
    // would not show.
    widget->setAutoFillBackground(true);
    widget->setPalette(QPalette(colour));
    widget->setBackgroundRole(QPalette::Window);
}

void ETStartScreenAbstract::setBackground(QWidget* widget, const QColor& from, const QColor& to, int x1, int y1,
                                          int x2, int y2)
{
    // The points are in widget coordinates, not scaled to its size. On an 814 x 586 page with a
    // gradient from (1000, 1000) to (0, 0), the top left shows the pure end colour, and the lower
    // right corner is already 30 percent of the way to it.
    QLinearGradient gradient(QPointF(x1, y1), QPointF(x2, y2));
    gradient.setColorAt(0.0, from);
    gradient.setColorAt(1.0, to);
    // The other palette roles are derived from the start colour; only the window brush is then
    // replaced by the gradient.
    QPalette palette(from);
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(gradient));
    widget->setAutoFillBackground(true);
    widget->setBackgroundRole(QPalette::Window);
    widget->setPalette(palette);
}

QLabel* ETStartScreenAbstract::createLabel(QWidget* parent, const QDomElement& element)
{
    auto* label = new QLabel(parent);
    // "bg" comes first so that buildLayout() can pass a side button's element and get the backdrop
    // of its pages.
    QString pictureName = element.attribute(QStringLiteral("bg"));
    if (pictureName.isEmpty())
        pictureName = element.attribute(QStringLiteral("image"));

    // A picture name settles the form of the label: the element's text is not used even when the
    // file does not exist.
    if (!pictureName.isEmpty()) {
        const QFileInfo file(
            ETPlatformIndependent::instance()->resourcePath(QStringLiteral("/startscreen/%1").arg(pictureName)));
        // A missing picture leaves the label empty.
        if (file.exists()) {
            // The cache holds images, which may be loaded on pool threads; the conversion to a
            // pixmap belongs on the GUI thread.
            const QImage picture = ETStartScreenPictures::picture(file);
            if (!picture.isNull())
                label->setPixmap(QPixmap::fromImage(picture));
        }
        return label;
    }

    // The bytes are kept in a variable because translate() receives a bare pointer to them.
    // Without a translation the source text itself comes back.
    const QByteArray source = element.attribute(QStringLiteral("text")).toUtf8();
    QString text = QCoreApplication::translate("ETTranslate", source.constData());
    // Replaced after the lookup, so translations carry the same markers: "Neu@br@@b@Brief@/b@"
    // becomes "Neu<br><b>Brief</b>".
    text.replace(QStringLiteral("@br@"), QStringLiteral("<br>"));
    text.replace(QStringLiteral("@b@"), QStringLiteral("<b>"));
    text.replace(QStringLiteral("@/b@"), QStringLiteral("</b>"));

    const ETXMLReader reader;
    label->setFont(reader.readFont(element));
    label->setFixedSize(reader.readSize(element));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop);
    label->setTextFormat(Qt::RichText);
    label->setScaledContents(true);
    label->setText(text);
    return label;
}

ETPushButton* ETStartScreenAbstract::createButton(QWidget* parent, const QDomElement& element)
{
    auto* button = new ETPushButton(parent);
    QStringList names = stateImageNames(element.attribute(QStringLiteral("buttonimg")), 3);
    // Both ways give exactly three names in the order normal, over, down, which the fixed indexes
    // below rely on; single names may be empty.
    if (names.isEmpty()) {
        names << element.attribute(QStringLiteral("image")) << element.attribute(QStringLiteral("overimg"))
              << element.attribute(QStringLiteral("downimg"));
    }
    const QString& normal = names.at(0);
    const QString& over = names.at(1);
    const QString& down = names.at(2);
    if (normal.isEmpty())
        return button;

    // The disabled picture is always derived from the normal one, and so
    // are the pressed and hover pictures that have no name.
    const auto file = [](const QString& name) { return name.isEmpty() ? QFileInfo() : resourceFile(name); };
    ETButtonImageSet images;
    images.setNormalFile(file(normal));
    images.setDownFile(file(down));
    images.setOverFile(file(over));
    images.setSize(ETXMLReader().readSize(element));
    // The button fetches its pictures through the shared cache when it needs them, which is why
    // the start page keeps the cache filled until its first paint.
    images.setReader(&ETStartScreenPictures::picture);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setImages(images);
    return button;
}

ETStartScreenAction* ETStartScreenAbstract::createAction(const QDomElement& element, const QString& theme)
{
    const QString name = element.attribute(QStringLiteral("action"));
    const int kind = ETEnumRegistry::instance()->startScreenActionFromString(name);
    // Takes the theme from the element and not from the parameter, so a missing theme arrives here
    // as an empty string and not as "normal".
    if (kind == STARTSCREEN_ACTION_OPEN)
        return new ETStartScreenActionLoad(element.attribute(QStringLiteral("id")), element.attribute(QStringLiteral("theme")));
    if (kind == STARTSCREEN_ACTION_INFO)
        return new ETStartScreenActionBrowse(element.attribute(QStringLiteral("target")));
    // Catches missing and unknown action names as well; the name is passed on as written.
    if (kind != STARTSCREEN_ACTION_NEW && kind != STARTSCREEN_ACTION_NEWGROUP)
        return new ETStartScreenActionNone(name);
    // On when the attribute is missing; if present, only "true" in any case switches it on, so "1"
    // or an empty value means off.
    const bool assistant =
        element.attribute(QStringLiteral("useAssistent"), QStringLiteral("true")).toLower() == QLatin1String("true");
    auto* create = new ETStartScreenActionCreate(element.attribute(QStringLiteral("id")), theme, assistant,
                                                 element.attribute(QStringLiteral("frame")));
    // The group flag is the only difference between the new and newgroup actions.
    create->setGroup(kind == STARTSCREEN_ACTION_NEWGROUP);
    return create;
}
