/*
 * Rewrites the start tags of radial gradients in the text of an SVG file with regular expressions,
 * without parsing the XML. repaired() copies the text between the tags and passes each tag's
 * attributes to repairedAttributes(), which turns percentages into fractions and appends missing
 * defaults. Files without such a tag, or not valid UTF-8, come back as the bytes that were given.
 */
#include "ETSVGGradientRepair.h"

#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>

namespace {

const QRegularExpression& gradientTag()
{
    // Captures the name with any namespace prefix, the attributes and the slash of an empty
    // element. The attributes match lazily so that the slash lands in its own group and defaults
    // can be added before it. End tags do not match, as their slash follows the bracket.
    static const QRegularExpression expression(QStringLiteral("<((?:[A-Za-z_][\\w.-]*:)?radialGradient)(\\s[^>]*?)?(/?)>"));
    return expression;
}

const QRegularExpression& attribute()
{
    // Captures the leading space, the name, the equals sign with its spacing and the quoted value,
    // so that an attribute can be put together again with its spacing and quotes.
    static const QRegularExpression expression(
        QStringLiteral("(\\s)([A-Za-z_:][\\w.:-]*)(\\s*=\\s*)(\"[^\"]*\"|'[^']*')"));
    return expression;
}

// "25%" → "0.25"; anything else stays.
QString fractionOf(const QString& value)
{
    const QString trimmed = value.trimmed();
    if (!trimmed.endsWith(QLatin1Char('%')))
        return value;
    bool ok = false;
    const double percent = trimmed.chopped(1).toDouble(&ok);
    return ok ? QString::number(percent / 100.0, 'g', 10) : value;
}

QString repairedAttributes(const QString& attributes)
{
    QString result;
    qsizetype last = 0;
    bool userSpace = false;
    bool inherits = false;
    bool hasCentreX = false;
    bool hasCentreY = false;
    bool hasRadius = false;
    // A first pass only collects facts, because gradientUnits or href may stand after the lengths
    // they affect.
    auto it = attribute().globalMatch(attributes);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(2);
        const QString quoted = match.captured(4);
        const QString value = quoted.mid(1, quoted.size() - 2);
        if (name == QLatin1String("gradientUnits") && value.trimmed() == QLatin1String("userSpaceOnUse"))
            userSpace = true;
        // Accepts href with any prefix, such as xlink:href.
        if (name == QLatin1String("href") || name.endsWith(QLatin1String(":href")))
            inherits = true;
        hasCentreX |= name == QLatin1String("cx");
        hasCentreY |= name == QLatin1String("cy");
        hasRadius |= name == QLatin1String("r");
    }
    // Gradients measured in the user space keep their lengths: their
    // percentages refer to the viewport, which this rewrite does not know.
    if (userSpace)
        return attributes;
    it = attribute().globalMatch(attributes);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(2);
        result += attributes.mid(last, match.capturedStart(0) - last);
        last = match.capturedEnd(0);
        static const QStringList geometry = {QStringLiteral("cx"), QStringLiteral("cy"), QStringLiteral("r"),
                                             QStringLiteral("fx"), QStringLiteral("fy")};
        // Other attributes, offsets and transforms among them, are copied as matched.
        if (!geometry.contains(name)) {
            result += match.captured(0);
            continue;
        }
        const QString quoted = match.captured(4);
        const QChar quote = quoted.front();
        result += match.captured(1) + name + match.captured(3) + quote + fractionOf(quoted.mid(1, quoted.size() - 2))
                + quote;
    }
    result += attributes.mid(last);
    // A gradient that takes its geometry from another one keeps what it
    // does not say itself; only stand-alone gradients get the defaults.
    if (!inherits) {
        // For example, a tag with only id="a" and r="50%" ends as id="a" r="0.5" cx="0.5"
        // cy="0.5". Each default starts with a space, so it also fits a tag without attributes.
        if (!hasCentreX)
            result += QStringLiteral(" cx=\"0.5\"");
        if (!hasCentreY)
            result += QStringLiteral(" cy=\"0.5\"");
        if (!hasRadius)
            result += QStringLiteral(" r=\"0.5\"");
    }
    return result;
}

} // namespace

QByteArray ETSVGGradientRepair::repaired(const QByteArray& svg)
{
    // A cheap search on the raw bytes spares other files the decoding.
    if (!svg.contains("radialGradient"))
        return svg;
    // Files in other encodings are left as they are.
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder converts only when its result becomes a QString, so hasError() means something
    // only after this line.
    const QString text = decoder(svg);
    if (decoder.hasError())
        return svg;
    QString result;
    result.reserve(text.size() + 64);
    qsizetype last = 0;
    auto it = gradientTag().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(last, match.capturedStart(0) - last);
        last = match.capturedEnd(0);
        result += QLatin1Char('<') + match.captured(1) + repairedAttributes(match.captured(2)) + match.captured(3)
                + QLatin1Char('>');
    }
    // A match always ends beyond 0, so 0 means that no tag was found.
    if (last == 0)
        return svg;
    result += QStringView(text).mid(last);
    return result.toUtf8();
}
