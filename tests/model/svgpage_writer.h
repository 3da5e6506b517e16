// Writes the SVG form of a page as version-1.0 project documents held it:
// the program only reads that form, the tests write it to make pages and
// fixtures and to check round trips. Attributes come out in a fixed order.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QSize>
#include <QString>

class ETPhotoFunArea;
class ETPhotoFunPage;
class QXmlStreamWriter;

class SvgPageWriter
{
public:
    explicit SvgPageWriter(const QDir& pictureFolder);

    // The page element alone as a document (indented when pretty).
    QByteArray pageDocument(ETPhotoFunPage* page, bool pretty);
    void writePage(QXmlStreamWriter& xml, ETPhotoFunPage* page);

    // A size as the form stores it: unsigned 32-bit decimal.
    static QString unsignedNumber(int value);
    // A scale factor: shortest %g form with six significant digits.
    static QString scaleNumber(double value);

private:
    // A clip path of the size at (0, 0), then the opening of the group it clips.
    void writeClipPathAndGroup(QXmlStreamWriter& xml, const QSize& size);
    void writeLayers(QXmlStreamWriter& xml, ETPhotoFunPage* page);
    void writeArea(QXmlStreamWriter& xml, ETPhotoFunArea* area);
    void writeContent(QXmlStreamWriter& xml, ETPhotoFunArea* area);
    void writePictureContent(QXmlStreamWriter& xml, ETPhotoFunArea* area);
    QString nextClipId();

    QDir myPictureFolder;
    int myNextId = 1;
};
